/*
 * Turns offsets into node views over the store's cache and keeps an undo log for transactions.
 * change() logs a node's bytes before the caller edits them. commit() empties the log, whereas
 * rollBack() only ends the transaction, and the next begin() or fetch writes the logged nodes
 * back.
 */
#include "streams/trees/node_store.h"

namespace zu {
namespace {

constexpr uint16_t kCacheSize = 32768;

}  // namespace

NodeStore::NodeStore(const TreeLayout& layout, Locking locking)
    : layout_(layout), store_(kCacheSize, locking) {
  store_.getContiguousSpace(1);
}

ZuStatus NodeStore::read(uint32_t offset, ZuTreeNode* node) { return fetch(offset, false, node); }

ZuStatus NodeStore::change(uint32_t offset, ZuTreeNode* node) {
  ZU_TRY(fetch(offset, true, node));
  if (!inTransaction_) return ZuStatus::Success;
  return formerNodes_.append({node->bytes(), layout_.nodeSize});
}

ZuStatus NodeStore::makeNode(ZuTreeNode* node) {
  const uint32_t offset = store_.getContiguousSpace(layout_.nodeSize);
  if (offset == kNoNode) return ZuStatus::Failure;
  // A new node is not logged, as it has no former contents to restore.
  ZU_TRY(fetch(offset, true, node));
  node->initialize(offset);
  return ZuStatus::Success;
}

ZuStatus NodeStore::clear() {
  formerNodes_.clear();
  const ZuStatus status = store_.tmpTruncate();
  store_.getContiguousSpace(1);
  return status;
}

ZuStatus NodeStore::begin() {
  ZU_TRY(finishRollBack());
  inTransaction_ = true;
  return ZuStatus::Success;
}

void NodeStore::commit() {
  formerNodes_.clear();
  inTransaction_ = false;
}

ZuStatus NodeStore::fetch(uint32_t offset, bool forWrite, ZuTreeNode* node) {
  // Inside a transaction the log belongs to the running change and must stay; outside one,
  // anything left in it is an unfinished rollback.
  if (!inTransaction_) ZU_TRY(finishRollBack());
  void* bytes = nullptr;
  uint16_t available = 0;
  ZU_TRY(store_.tmpPointer(offset, &bytes, &available, forWrite));
  *node = {static_cast<uint8_t*>(bytes), layout_};
  return ZuStatus::Success;
}

ZuStatus NodeStore::finishRollBack() {
  // Goes from newest to oldest, because a node changed twice was logged twice and its oldest copy
  // must be written last. A copy leaves the log only after its write succeeds, so a failed
  // rollback resumes there.
  while (!formerNodes_.empty()) {
    const ZuTreeNode former(formerNodes_.end() - layout_.nodeSize, layout_);
    ZU_TRY(store_.tmpWrite(former.offset(), former.bytes(), layout_.nodeSize));
    formerNodes_.truncate(formerNodes_.size() - layout_.nodeSize);
  }
  return ZuStatus::Success;
}

}  // namespace zu
