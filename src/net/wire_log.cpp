#include "net/wire_log.h"

#include <fcntl.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>

#include "foundation/os/path.h"
#include "foundation/os/system_error.h"
#include "foundation/os/system_open.h"

namespace zu {
namespace {

// In the order of WireEvent.
constexpr std::array kEventFormats = {
    "Sending %d bytes\n",
    "Reading %d bytes (requested %d)\n",
    "Changed SO_RCVBUF from %d to %d\n",
    "Failed to change SO_RCVBUF from %d to %d\n",
    "SO_RCVBUF is %d\n",
    "Changed SO_SNDBUF from %d to %d\n",
    "Failed to change SO_SNDBUF from %d to %d\n",
    "SO_SNDBUF is %d\n",
    "%d desired, SO_RCVBUF is %d, \n",
    "%d desired. SO_SNDBUF is %d\n",
};

constexpr std::string_view kDumpHeader = "HEX\t\t\t\t\t\t\tASCII\t\t\t\t\tEBCDIC\n";
constexpr size_t kBytesPerLine = 16;
constexpr size_t kLineSize = 128;

// Characters whose EBCDIC codes follow each other.
struct EbcdicRun {
  uint8_t first;
  std::string_view characters;
};

constexpr EbcdicRun kEbcdicRuns[] = {
    {0x40, " "},        {0x4C, "<(+|&"},      {0x5A, "!$*);"},     {0x60, "-/"},
    {0x6B, ",%_>?"},    {0x7A, ":#@'=\""},    {0x81, "abcdefghi"}, {0x91, "jklmnopqr"},
    {0xA2, "stuvwxyz"}, {0xB9, "`"},          {0xC1, "ABCDEFGHI"}, {0xD1, "JKLMNOPQR"},
    {0xE2, "STUVWXYZ"}, {0xF0, "0123456789"},
};

constexpr auto kEbcdic = [] {
  std::array<char, UINT8_MAX + 1> table{};
  table.fill('.');
  for (const EbcdicRun& run : kEbcdicRuns) std::ranges::copy(run.characters, &table[run.first]);
  return table;
}();

// What a column of the dump shows for a byte, with the blank after it.
using Cell = std::array<char, 3>;

Cell hexCell(uint8_t byte) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  return {kDigits[byte / kDigits.size()], kDigits[byte % kDigits.size()], ' '};
}

Cell asciiCell(uint8_t byte) {
  return {byte >= ' ' && byte <= INT8_MAX ? static_cast<char>(byte) : '.', ' '};
}

Cell ebcdicCell(uint8_t byte) { return {kEbcdic[byte], ' '}; }

struct Column {
  Cell (*cell)(uint8_t);
  size_t width;
  std::string_view end;
};

constexpr Column kColumns[] = {{hexCell, 3, "\t"}, {asciiCell, 2, "\t"}, {ebcdicCell, 2, "\n"}};

template <typename Put>
ZuStatus putCells(std::span<const uint8_t> bytes, Put put) {
  for (const Column& column : kColumns) {
    for (size_t i = 0; i < kBytesPerLine; ++i) {
      const Cell cell = i < bytes.size() ? column.cell(bytes[i]) : Cell{' ', ' ', ' '};
      ZU_TRY(put({cell.data(), column.width}));
    }
    ZU_TRY(put(column.end));
  }
  return ZuStatus::Success;
}

}  // namespace

char ZuEbcdicToAscii(uint8_t byte) { return kEbcdic[byte]; }

ZuStatus WireLog::setMode(LogMode mode) {
  mode_ = mode;
  if (mode == LogMode::Off || writer_) return file_.close();
  return file_.isOpen() ? ZuStatus::Success : createFile();
}

ZuStatus WireLog::createFile() {
  char directory[kPathSize];
  bosgtcwd(directory, true);
  for (uint32_t number = 0;; ++number) {
    char name[sizeof "4294967295.out"];
    std::snprintf(name, sizeof name, "%u.out", number);
    const PathBuffer path = PathBuffer(directory).append(name);
    const int file = systemOpen(path, O_WRONLY | O_CREAT | O_EXCL, kPrivateFileMode);
    if (file >= 0) {
      file_ = FileDescriptor(file);
      return ZuStatus::Success;
    }
    if (errno != EEXIST) return failWithSystemError(errno, path.text());
  }
}

ZuStatus WireLog::write(std::string_view text) {
  if (writer_) return writer_->write(text.data(), text.size());
  if (!file_.isOpen()) return ZuStatus::Success;
  return bosFileWrite(file_.get(), kCurrentPosition, text.data(), text.size());
}

ZuStatus WireLog::record(WireEvent event, const uint8_t* data, uint32_t length, uint32_t extra) {
  const auto index = static_cast<size_t>(event);
  if (index >= kEventFormats.size()) return ZuStatus::Success;
  char line[kLineSize];
  std::snprintf(line, sizeof line, kEventFormats[index], length, extra);
  ZU_TRY(write(line));
  return dumps(event) ? dump({data, length}) : ZuStatus::Success;
}

bool WireLog::dumps(WireEvent event) const {
  if (has(mode_, LogMode::EventsOnly)) return false;
  if (event == WireEvent::Sending) return !has(dumpFlags_, DumpFlag::SkipSent);
  return event == WireEvent::Received && !has(dumpFlags_, DumpFlag::SkipReceived);
}

ZuStatus WireLog::dump(std::span<const uint8_t> data) {
  ZU_TRY(write(kDumpHeader));
  for (size_t start = 0; start < data.size(); start += kBytesPerLine) {
    ZU_TRY(dumpLine(data.subspan(start, std::min(kBytesPerLine, data.size() - start))));
  }
  ZU_TRY(write("\n"));
  return writer_ ? writer_->flush() : ZuStatus::Success;
}

// A trace writer has a buffer and gets the cells one by one. The file has none, and gets the line.
ZuStatus WireLog::dumpLine(std::span<const uint8_t> bytes) {
  if (writer_) return putCells(bytes, [this](std::string_view cell) { return write(cell); });
  char line[kLineSize];
  char* end = line;
  ZU_TRY(putCells(bytes, [&end](std::string_view cell) {
    end = std::ranges::copy(cell, end).out;
    return ZuStatus::Success;
  }));
  return write({line, end});
}

}  // namespace zu
