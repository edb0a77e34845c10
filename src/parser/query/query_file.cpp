/*
 * Opens and closes a saved query, reads its first lines and keeps the edits to its statement and
 * names. Opening parses the header, the marker and the database name, and then only notes where
 * the statement starts; getSqlStmt goes back there when it is asked. Reading goes through
 * readLine, which leaves the line in line_ and its start in lineOffset_, so each read overwrites
 * what the one before it found. The reader has one position for all callers, so whoever reads from
 * a certain place has to set the offset first.
 */
#include "parser/query/query_file.h"

#include <utility>

#include "foundation/core/posting.h"
#include "parser/query/syntax.h"

namespace zu {
namespace {

// Does not limit the length of a line, as readLine joins the pieces of a longer one.
constexpr uint32_t kLineCapacity = 2048;

// In files of this version the definition follows the statement without a section header.
constexpr uint32_t kImplicitDefinitionVersion = 2;

// A failure leaves the old value in place.
template <typename Field>
ZuStatus assignCopy(Field* field, std::string_view text) {
  ZuString copy;
  // The text may be a view into the field itself, as it is copied before the old value goes.
  ZU_TRY(copy.initialize(text));
  *field = std::move(copy);
  return ZuStatus::Success;
}

}  // namespace

ZuQueryFile::ZuQueryFile() {
  // New entries go to the end, where appendSectionInfo picks them up with last(); writeSections
  // sorts them when saving.
  sections_.setAppending(true);
  sections_.setGrowStep(ZuArray::kDoubling);
}

ZuStatus ZuQueryFile::openFile(const char* path) {
  QueryPath name;  // closing would empty a name that is our own
  ZU_TRY(name.assign(path));
  if (isOpen()) ZU_TRY(closeFile());
  ZU_TRY(reader_.openFile(name.text(), kLineCapacity));
  if (succeeded(readOpeningLines(name.text()))) return ZuStatus::Success;
  // Drops whatever was parsed before the failure, so that no half-read query stays behind.
  static_cast<void>(closeFile());
  return ZuStatus::Failure;
}

ZuStatus ZuQueryFile::readOpeningLines(const char* path) {
  // Comes first because parseHeader names the path in its error.
  ZU_TRY(path_.assignAbsolute(path));
  ZU_TRY(parseHeader());
  ZU_TRY(readNonBlankLine());
  content_.hasMarker = isMarkerLine(line_);
  if (content_.hasMarker) ZU_TRY(readNonBlankLine());
  if (const auto name = parseUseLine(line_)) {
    // Copied before the next read, which overwrites line_.
    ZU_TRY(assignCopy(&content_.databaseName, *name));
    ZU_TRY(readNonBlankLine());
  }
  // The scan for sections starts at this same line, so a section header is found even when no
  // statement comes before it.
  content_.statementOffset = content_.scanOffset = lineOffset_;
  return version().major == kImplicitDefinitionVersion ? findImplicitDefinition()
                                                       : ZuStatus::Success;
}

ZuStatus ZuQueryFile::parseHeader() {
  reader_.setKeepTerminator(false);
  ZU_TRY(readLine());
  const std::optional<QueryHeader> header = parseQueryHeader(line_);
  if (!header) return fail(Message::NotASavedQuery, path());
  content_.version = header->version;
  content_.declaresMethod = header->method.has_value();
  // Set only now, as the header itself is never scrambled and says how the lines after it are.
  reader_.setScrambleMethod(header->method.value_or(ScrambleMethod::None));
  return assignCopy(&content_.databaseType, header->databaseType);
}

ZuStatus ZuQueryFile::findImplicitDefinition() {
  ZuString statement;
  // The text is not used; reading it moves the reader past the statement. If a section header
  // stopped it, the next read gives that header again.
  ZU_TRY(readLines(&statement, content_.statementOffset, StopAt::SectionOrSemicolon));
  ZU_TRY(readNonBlankLine());
  if (atEnd() || isSectionHeader(line_)) return ZuStatus::Success;
  SectionInfo* definition = nullptr;
  ZU_TRY(addSectionInfo(nameOf(SectionType::Definition), &definition));
  // There is no header to skip, so the text starts with this line. As the offset is not 0, a
  // [DEFINITION] header further on gets an entry of its own.
  definition->fileOffset = lineOffset_;
  return ZuStatus::Success;
}

ZuStatus ZuQueryFile::initialize(const char* databaseType, const char* statement, uint32_t length) {
  ZU_TRY(setDbType(databaseType));
  return setSqlStmt(statement, length);
}

ZuStatus ZuQueryFile::closeFile() {
  path_ = writeFileName_ = {};
  content_ = {};
  line_.unInitialize();
  sections_.deleteContents();
  // The status is kept until the end, so that the reader is closed even when this fails. The
  // entries that held offsets into the store are gone by now.
  const ZuStatus emptied = store_.tmpTruncate();
  ZU_TRY(reader_.closeFile());
  return emptied;
}

ZuStatus ZuQueryFile::setWriteFileName(const char* name) {
  if (name) return writeFileName_.assignAbsolute(name);
  writeFileName_ = {};
  return ZuStatus::Success;
}

ZuStatus ZuQueryFile::setDbName(const char* name) {
  if (!name) {
    content_.databaseName.reset();
    return ZuStatus::Success;
  }
  ZU_TRY(checkSingleLine(name));
  ZuString useLine;
  // Built only to learn whether the name can be written; the line itself is dropped.
  ZU_TRY(formatUseLine(name, &useLine));
  return assignCopy(&content_.databaseName, name);
}

ZuStatus ZuQueryFile::setDbType(const char* type) {
  const ZuSubString text(type);
  ZU_TRY(checkSingleLine(text));
  ZU_TRY(assignCopy(&content_.databaseType, text));
  content_.modified = true;
  return ZuStatus::Success;
}

ZuStatus ZuQueryFile::setSqlStmt(const char* text, uint32_t length) {
  // From now on getSqlStmt gives this text instead of the one in the file, even when it is empty.
  ZU_TRY(assignCopy(&content_.statement, {text, length}));
  content_.modified = true;
  return ZuStatus::Success;
}

ZuStatus ZuQueryFile::getSqlStmt(ZuString* out) {
  if (content_.statement) return out->initialize(content_.statement->view());
  out->clear();
  if (isOpen()) ZU_TRY(readLines(out, content_.statementOffset, StopAt::SectionOrSemicolon));
  return joinStatement(out);
}

// Puts the pieces of a long line together, so that none is taken for a line of its own.
ZuStatus ZuQueryFile::readLine() {
  ZuSubString piece;
  ZU_TRY(reader_.getNextLine(piece));
  // Taken after the first piece, so that it is the start of the whole line.
  lineOffset_ = reader_.lineOffset();
  line_.clear();
  while (!reader_.isLineComplete()) {
    ZU_TRY(line_.concat(piece.view()));
    ZU_TRY(reader_.getNextLine(piece));
  }
  return line_.concat(piece.view());
}

ZuStatus ZuQueryFile::readNonBlankLine() {
  do {
    // At the end of the file the line is empty, so without the test of atEnd() this would never
    // stop. Callers get success there too.
    ZU_TRY(readLine());
  } while (isBlankLine(line_) && !atEnd());
  return ZuStatus::Success;
}

// Appends to an empty string, and drops the empty lines at the start. A section header stays
// unread.
ZuStatus ZuQueryFile::readLines(ZuString* out, uint32_t offset, StopAt stop) {
  reader_.setKeepTerminator(true);
  reader_.setNextLineOffset(offset);
  for (;;) {
    ZU_TRY(readLine());
    if (atEnd() || isSectionHeader(line_)) break;
    // Only a bare newline is dropped, and only before the first text; a line with a space in it is
    // kept.
    if (!out->empty() || line_.view() != "\n") ZU_TRY(out->concat(line_.view()));
    if (stop == StopAt::SectionOrSemicolon && endsStatement(line_)) return ZuStatus::Success;
  }
  // Makes the header that was just read the next line again, from its very start even if it came
  // in pieces.
  reader_.setNextLineOffset(lineOffset_);
  return ZuStatus::Success;
}

}  // namespace zu
