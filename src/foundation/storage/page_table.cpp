#include "foundation/storage/page_table.h"

#include <algorithm>

#include "foundation/errors/error_keeper.h"
#include "foundation/os/file.h"

namespace zu {
namespace {

constexpr uint32_t kPagesPerChunk = 8;
constexpr uint32_t kChunkLimit = UINT16_MAX / kPagesPerChunk;

// From this time on, each eviction also makes the ages decay.
constexpr uint16_t kLateClock = 40000;

constexpr std::array<uint32_t, 16> kHashMultipliers = {13, 61, 29, 43, 17, 67, 31, 47,
                                                       19, 71, 37, 53, 23, 73, 41, 59};

}  // namespace

ZuStatus vm_info::setChunkLimit(uint16_t chunks) {
  const size_t limit = std::min<size_t>(chunks, kChunkLimit);
  chunks_ = std::make_unique<Chunk[]>(limit);
  return chunks_ ? maps_.reserve(limit * kPagesPerChunk) : ZuStatus::Failure;
}

uint16_t& vm_info::chainOf(int file, uint16_t page) {
  const auto number = static_cast<uint32_t>(file);
  const uint32_t multiplier = kHashMultipliers[number % kHashMultipliers.size()];
  return chains_[((page + 1U) * multiplier + number) % kChainCount];
}

uint8_t* vm_info::bytesOf(uint16_t index) {
  return &chunks_[index / kPagesPerChunk].pages[size_t{index} % kPagesPerChunk * kVmPageSize];
}

vm_info::Page vm_info::use(uint16_t index) {
  maps_[index].age = clock_++;
  if (clock_ == UINT16_MAX) {
    halveAges();
    clock_ /= 2;
  }
  return {&maps_[index], bytesOf(index)};
}

void vm_info::halveAges() {
  for (vm_map& map : maps_) map.age /= 2;
}

vm_info::Page vm_info::find(int file, uint16_t page) {
  for (uint16_t index = chainOf(file, page); index != kNone; index = maps_[index].next) {
    if (maps_[index].file == file && maps_[index].page == page) return use(index);
  }
  return {};
}

ZuStatus vm_info::findOrLoad(int file, uint16_t page, VmHintType hint, Page* result) {
  *result = find(file, page);
  if (result->map) return ZuStatus::Success;
  if (firstFree_ == kNone && maps_.size() < maps_.capacity()) ZU_TRY(addChunk());
  if (firstFree_ == kNone && hint != VmHintType::NoEviction) evictOldest();
  return firstFree_ == kNone ? ZuStatus::Success : loadIntoFreePage(file, page, result);
}

ZuStatus vm_info::addChunk() {
  const size_t first = maps_.size();
  RamPtr<uint8_t[]>& pages = chunks_[first / kPagesPerChunk].pages;
  pages = ramAllocArray<uint8_t>(uint64_t{kPagesPerChunk} * kVmPageSize);
  if (!pages) return ZuStatus::Failure;
  ZU_TRY(maps_.resize(first + kPagesPerChunk));
  for (size_t index = maps_.size(); index-- > first;) pushFree(static_cast<uint16_t>(index));
  return ZuStatus::Success;
}

void vm_info::evictOldest() {
  const vm_map* oldest = std::ranges::min_element(maps_, {}, &vm_map::age);
  release(static_cast<uint16_t>(oldest - maps_.begin()));
  if (clock_ > kLateClock) halveAges();
}

ZuStatus vm_info::loadIntoFreePage(int file, uint16_t page, Page* result) {
  const uint16_t index = firstFree_;
  uint8_t* bytes = bytesOf(index);
  size_t count = 0;
  if (failed(bosFileRead(file, int64_t{page} * kVmPageSize, bytes, kVmPageSize, &count))) {
    // Another process may have locked a part of the page that the caller does not ask for.
    if (ZuErrorKeeper::getLastErrorNumber() != Message::AccessDenied) return ZuStatus::Failure;
    ZuErrorKeeper::clearLastError();
    return ZuStatus::Success;
  }
  std::fill(bytes + count, bytes + kVmPageSize, 0);

  vm_map& map = maps_[index];
  firstFree_ = map.next;
  map.file = file;
  map.page = page;
  map.validBytes = static_cast<uint16_t>(count);
  map.next = std::exchange(chainOf(file, page), index);
  *result = use(index);
  return ZuStatus::Success;
}

void vm_info::pushFree(uint16_t index) {
  maps_[index].file = kNoFile;
  maps_[index].next = std::exchange(firstFree_, index);
}

void vm_info::release(uint16_t index) {
  if (index >= maps_.size() || maps_[index].file == kNoFile) return;
  uint16_t* link = &chainOf(maps_[index].file, maps_[index].page);
  while (*link != index) link = &maps_[*link].next;
  *link = maps_[index].next;
  pushFree(index);
}

void vm_info::releaseFile(int file) {
  for (size_t index = 0; index < maps_.size(); ++index) {
    if (maps_[index].file == file) release(static_cast<uint16_t>(index));
  }
}

}  // namespace zu
