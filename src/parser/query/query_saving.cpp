// Writing a ZuQueryFile.

#include <initializer_list>

#include "foundation/core/posting.h"
#include "foundation/os/file_replacement.h"
#include "parser/query/query_file.h"
#include "parser/query/syntax.h"

namespace zu {
namespace {

// The texts must not be views into out, which is cleared first.
ZuStatus compose(ZuString* out, std::initializer_list<std::string_view> texts) {
  out->clear();
  for (const std::string_view text : texts) ZU_TRY(out->concat(text));
  return ZuStatus::Success;
}

}  // namespace

// The reader keeps the file that it opened, so the index stays true when that one is replaced.
ZuStatus ZuQueryFile::saveToFile(const char* path) {
  FileReplacement file(FileReplacement::Overwriting::Never);
  ZU_TRY(file.begin(path));
  ZuString header;
  ZU_TRY(formatHeader(dbType(), savingMethod(), &header));
  // Written without writePiece, so it stays readable: parseHeader needs it to learn how the rest
  // is scrambled.
  ZU_TRY(file.write(header));
  ZU_TRY(writeStatement(file));
  ZU_TRY(writeSections(file));
  ZU_TRY(file.commit());
  // Only after the commit, so a save that fails still counts as modified.
  content_.modified = false;
  return ZuStatus::Success;
}

ScrambleMethod ZuQueryFile::savingMethod() const {
  return scrambleOnSave_ ? ScrambleMethod::ComplementKeepingLines : ScrambleMethod::None;
}

ZuStatus ZuQueryFile::writePiece(FileReplacement& file, ZuString* piece) const {
  // Scrambles in place, so the caller has to fill the piece anew before using it again.
  encrypt(piece->data(), piece->length(), savingMethod(), nullptr);
  return file.write(*piece);
}

ZuStatus ZuQueryFile::writeStatement(FileReplacement& file) {
  ZuString piece;
  const std::optional<std::string_view> name = dbName();
  if (name) {
    ZU_TRY(formatUseLine(*name, &piece));
    ZU_TRY(writePiece(file, &piece));
  }
  ZuString statement;
  // Unless a statement was set, this reads from the file that is still open.
  ZU_TRY(getSqlStmt(&statement));
  ZU_TRY(formatStatement(statement, name.has_value(), &piece));
  return writePiece(file, &piece);
}

ZuStatus ZuQueryFile::writeSections(FileReplacement& file) {
  // Only sections in the index are written, so one that had not been scanned yet would be lost.
  ZU_TRY(indexAllSections());
  ZU_TRY(sections_.realResort());
  ZuString piece;
  for (const SectionInfo* entry : sections_) {
    if (entry->removed) continue;
    ZU_TRY(compose(&piece, {"[", entry->name, "]\n"}));
    ZU_TRY(writePiece(file, &piece));
    ZU_TRY(readSection(*entry, &piece));
    // An empty section gets one blank line, which readLines drops again, so it is read back as
    // empty.
    if (piece.empty()) ZU_TRY(piece.concat('\n'));
    ZU_TRY(writePiece(file, &piece));
  }
  return ZuStatus::Success;
}

ZuStatus ZuQueryFile::findSaveTarget(QueryPath* target) const {
  *target = writeFileName_.empty() ? path_ : writeFileName_;
  return target->empty() ? fail(Message::NoStream) : ZuStatus::Success;
}

ZuStatus ZuQueryFile::saveAndClose() {
  QueryPath target;
  ZU_TRY(findSaveTarget(&target));
  // Closing forgets the edits, so it has to wait until they are in the file.
  ZU_TRY(saveToFile(target.text()));
  return closeFile();
}

ZuStatus ZuQueryFile::saveAs(const char* path) {
  QueryPath target;  // closing would empty a name that is our own
  ZU_TRY(target.assign(path));
  ZU_TRY(saveToFile(target.text()));
  ZU_TRY(closeFile());
  // Reading the new file again replaces the index, whose offsets were those of the old file.
  return openFile(target.text());
}

ZuStatus ZuQueryFile::save() {
  QueryPath target;
  ZU_TRY(findSaveTarget(&target));
  // Closing inside saveAs empties the write file name. It is put back only on failure; after a
  // success, path_ is the file that was written, and the next save goes there.
  const QueryPath writeFileName = writeFileName_;
  const ZuStatus status = saveAs(target.text());
  if (failed(status)) writeFileName_ = writeFileName;
  return status;
}

}  // namespace zu
