// The sections of a ZuQueryFile, and their index.

#include <algorithm>
#include <memory>

#include "foundation/text/ascii.h"
#include "parser/query/query_file.h"
#include "parser/query/syntax.h"

namespace zu {
namespace {

SectionInfo::Kind kindOf(std::string_view name) {
  // Case is ignored here but not in a lookup: a section [Parameters] counts as standard, yet is
  // not found as PARAMETERS.
  const bool standard = std::ranges::any_of(ZuQueryFile::Sections, [name](const char* other) {
    return equalsIgnoringAsciiCase(name, other);
  });
  return standard ? SectionInfo::Kind::Standard : SectionInfo::Kind::Other;
}

}  // namespace

SectionInfo* ZuQueryFile::getSectionInfo(std::string_view name) const {
  const auto found = std::find_if(sections_.begin(), sections_.end(), [name](SectionInfo* entry) {
    // An entry that is marked as removed is found as well, since removal only sets a flag.
    return entry->name.view() == name;
  });
  return found == sections_.end() ? nullptr : *found;
}

// Gives the entry of that name, which is new if there was none.
ZuStatus ZuQueryFile::addSectionInfo(std::string_view name, SectionInfo** entry) {
  *entry = getSectionInfo(name);
  return *entry ? ZuStatus::Success : appendSectionInfo(name, entry);
}

// Each header in the file has an entry of its own, so that a name that comes twice loses neither
// section. The first such header takes the entry that was made for its name before the scan came
// to it, so that the same section is found before and after the scan.
ZuStatus ZuQueryFile::addFileSectionInfo(std::string_view name, SectionInfo** entry) {
  *entry = getSectionInfo(name);
  // Offset 0 marks an entry without a header, as the file's first line is never a section. If
  // PARAMETERS was set before the scan, the first [PARAMETERS] fills in the offset of that entry;
  // a second one finds it filled and is appended.
  return *entry && (*entry)->fileOffset == 0 ? ZuStatus::Success : appendSectionInfo(name, entry);
}

ZuStatus ZuQueryFile::appendSectionInfo(std::string_view name, SectionInfo** entry) {
  auto added = std::make_unique<SectionInfo>();
  if (!added) return ZuStatus::Failure;
  ZU_TRY(added->name.initialize(name));
  added->kind = kindOf(name);
  // The count before the addition, so the first entry gets 0.
  added->arrival = sections_.count();
  // The array takes ownership, and last() is the new entry only because the constructor turned
  // appending on.
  ZU_TRY(sections_.add(std::move(added)));
  *entry = sections_.last();
  return ZuStatus::Success;
}

// Gives null when the file has no more sections.
ZuStatus ZuQueryFile::indexNextSection(SectionInfo** entry) {
  *entry = nullptr;
  if (!isOpen()) return ZuStatus::Success;
  reader_.setKeepTerminator(false);
  // Other reads move the reader between calls, so each scan goes back to where the last one
  // stopped.
  reader_.setNextLineOffset(content_.scanOffset);
  do {
    ZU_TRY(readLine());
    if (const auto name = parseSectionHeader(line_)) {
      // With [PARAMETERS] at offset 100, the header takes 13 bytes with its newline: the text
      // starts at 113, which goes into fileOffset and scanOffset, while firstSectionOffset is 100.
      ZU_TRY(addFileSectionInfo(*name, entry));
      (*entry)->fileOffset = reader_.lineEndOffset();
      // Only the first header sets it, as 0 stands for none yet. A definition without a header
      // does not count.
      if (content_.firstSectionOffset == 0) content_.firstSectionOffset = lineOffset_;
    }
    // Moved on after each line that is done, so a scan that failed resumes at the line it failed
    // on, and no header is entered twice.
    content_.scanOffset = reader_.lineEndOffset();
  } while (!*entry && !atEnd());
  return ZuStatus::Success;
}

ZuStatus ZuQueryFile::indexAllSections() {
  SectionInfo* entry = nullptr;
  do {
    // Once the end has been reached, another call starts there and finds nothing new.
    ZU_TRY(indexNextSection(&entry));
  } while (entry);
  return ZuStatus::Success;
}

// Reads no further than it must. Gives null when there is no such section.
ZuStatus ZuQueryFile::findSection(const char* name, SectionInfo** entry) {
  *entry = getSectionInfo(name);
  // An entry that was made by setting its text is enough, and the file is not read for it.
  if (*entry) return ZuStatus::Success;
  do {
    ZU_TRY(indexNextSection(entry));
  } while (*entry && (*entry)->name.view() != name);
  return ZuStatus::Success;
}

ZuStatus ZuQueryFile::readSection(const SectionInfo& entry, ZuString* out) {
  out->clear();
  // A stored text hides the one in the file, whose offset may be filled in as well.
  if (entry.storedOffset != 0) {
    ZU_TRY(store_.read(entry.storedOffset, out, entry.storedLength));
  } else {
    ZU_TRY(readLines(out, entry.fileOffset, StopAt::Section));
  }
  return out->empty() ? ZuStatus::Success : out->forceEol(kClosingNewlines);
}

ZuStatus ZuQueryFile::getSectionChunk(const char* name, ZuString* out) {
  SectionInfo* entry = nullptr;
  ZU_TRY(findSection(name, &entry));
  // A section that is not there gives success and an empty text, so doesSectionExist is needed to
  // tell it from an empty one.
  out->clear();
  return entry ? readSection(*entry, out) : ZuStatus::Success;
}

ZuStatus ZuQueryFile::getHugeSectionChunk(const char* name, uint8_t** buffer, uint32_t* length) {
  *buffer = nullptr;
  *length = 0;
  ZuString text;
  ZU_TRY(getSectionChunk(name, &text));
  if (text.empty()) return ZuStatus::Success;
  // The block has room for a closing zero that the length leaves out: a text of 4 bytes gets a
  // block of 5 and a length of 4.
  const uint32_t withTerminator = text.length() + 1;
  RamPtr<uint8_t[]> block = ramAllocArray<uint8_t>(withTerminator);
  if (!block) return ZuStatus::Failure;
  std::copy_n(text.terminated(), withTerminator, block.get());
  *buffer = block.release();
  *length = text.length();
  return ZuStatus::Success;
}

ZuStatus ZuQueryFile::setHugeSectionChunk(const char* name, const void* data, uint32_t length) {
  ZU_TRY(checkSingleLine(name));
  // The checks and the writing come before any change to the index, so a failure in them leaves
  // the old text in use.
  ZU_TRY(checkSectionText({static_cast<const char*>(data), length}));
  uint32_t offset = 0;
  ZU_TRY(store_.tmpFindSpace(length, &offset));
  ZU_TRY(store_.writeHuge(offset, data, length));
  SectionInfo* entry = nullptr;
  // Does not scan the file. If the section turns up there later, addFileSectionInfo ties its
  // header to this entry.
  ZU_TRY(addSectionInfo(name, &entry));
  entry->storedOffset = offset;
  entry->storedLength = length;
  // Setting a text brings back a section that was removed.
  entry->removed = false;
  content_.modified = true;
  return ZuStatus::Success;
}

ZuStatus ZuQueryFile::doesSectionExist(const char* name, bool* exists) {
  SectionInfo* entry = nullptr;
  ZU_TRY(findSection(name, &entry));
  *exists = entry != nullptr;
  return ZuStatus::Success;
}

ZuStatus ZuQueryFile::removeSection(const char* name) {
  SectionInfo* entry = nullptr;
  // Scans the file if need be, as a section without an entry could not be marked and would be
  // written when saving. An unknown name is no error.
  ZU_TRY(findSection(name, &entry));
  if (entry) entry->removed = true;
  return ZuStatus::Success;
}

ZuStatus ZuQueryFile::getLines(const char* name, ZuArray* lines) {
  ZuString text;
  ZU_TRY(getSectionChunk(name, &text));
  return text.getLines(lines);
}

ZuStatus ZuQueryFile::getFirstSectionOffset(uint32_t* offset) {
  // In a file without sections the offset stays 0 and this runs at each call, but the scan then
  // starts at the end of the file.
  if (content_.firstSectionOffset == 0) ZU_TRY(indexAllSections());
  *offset = content_.firstSectionOffset;
  return ZuStatus::Success;
}

ZuStatus ZuQueryFile::getSectionChunk(SectionType type, ZuString* out) {
  // The type only selects a name from Sections, so it finds the same entry as that exact name
  // does.
  return getSectionChunk(nameOf(type), out);
}

ZuStatus ZuQueryFile::getHugeSectionChunk(SectionType type, uint8_t** buffer, uint32_t* length) {
  return getHugeSectionChunk(nameOf(type), buffer, length);
}

ZuStatus ZuQueryFile::setHugeSectionChunk(SectionType type, const void* data, uint32_t length) {
  return setHugeSectionChunk(nameOf(type), data, length);
}

ZuStatus ZuQueryFile::doesSectionExist(SectionType type, bool* exists) {
  return doesSectionExist(nameOf(type), exists);
}

ZuStatus ZuQueryFile::removeSection(SectionType type) { return removeSection(nameOf(type)); }

ZuStatus ZuQueryFile::getLines(SectionType type, ZuArray* lines) {
  return getLines(nameOf(type), lines);
}

}  // namespace zu
