#pragma once

// A saved query is a text file:
//
//   Z+U 7.0 for TYPE (2)     the header; the number, if any, says how the other lines are scrambled
//   CTZUF                    an optional marker, which is read but never written
//   use NAME;                optional; without the semicolon, the name is one token
//   select ...;              the statement, up to a line that ends in a semicolon
//   [SECTION]                any number of sections of free text, each up to the next such line
//
// The first lines are read on opening, the rest when it is asked for. Edits are kept aside until
// the query is saved. For one thread at a time.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "foundation/containers/array_of.h"
#include "foundation/containers/sorted_array.h"
#include "foundation/core/export.h"
#include "foundation/core/flags.h"
#include "foundation/core/object.h"
#include "foundation/core/status.h"
#include "foundation/storage/temporary_store.h"
#include "foundation/text/string.h"
#include "parser/query/line_reader.h"
#include "parser/query/query_path.h"
#include "parser/query/query_version.h"
#include "parser/query/section_info.h"

namespace zu {

class FileReplacement;

// The standard sections, as indexes of ZuQueryFile::Sections.
enum class SectionType : uint32_t {
  PageLayout = 0,
  Parameters = 1,
  Definition = 2,
  UserCommands = 3
};

class ZU_API ZuQueryFile : public ZuObject {
 public:
  static constexpr std::array<const char*, 4> Sections = {"PAGE_LAYOUT", "PARAMETERS", "DEFINITION",
                                                          "USER COMMANDS"};

  ZuQueryFile();

  // Closes the file that is open, if any.
  ZuStatus openFile(const char* path);

  // Starts a query that has no file yet.
  ZuStatus initialize(const char* databaseType, const char* statement, uint32_t length);

  // Forgets the query, its edits and the write file name.
  ZuStatus closeFile();

  bool isOpen() const { return reader_.isOpen(); }
  bool isModified() const { return content_.modified; }

  // Absolute, or empty when there is none; at most 1024 bytes long.
  const char* path() const { return path_.text(); }
  const char* writeFileName() const { return writeFileName_.text(); }

  // The file that save() and saveAndClose() write instead of the open one; null for none.
  ZuStatus setWriteFileName(const char* name);

  // Off at first, also for a file that was scrambled when it was opened.
  void setScrambleOnSave(bool scramble) { scrambleOnSave_ = scramble; }

  const QueryVersion& version() const { return content_.version; }
  bool declaresMethod() const { return content_.declaresMethod; }
  bool hasMarker() const { return content_.hasMarker; }
  std::string_view dbType() const { return content_.databaseType; }
  std::optional<std::string_view> dbName() const { return content_.databaseName; }

  // A line break is refused here, in a description and in the name of a section; so is a database
  // name that its line would not give back, such as one with a semicolon after its first word. A
  // null database name means none; setting the name does not count as a modification.
  ZuStatus setDbName(const char* name);
  ZuStatus setDbType(const char* type);

  // A statement from the file comes without its semicolon, and with its lines joined.
  ZuStatus getSqlStmt(ZuString* out);
  ZuStatus setSqlStmt(const char* text, uint32_t length);

  // Names of sections are compared exactly. A text ends in two newlines, unless it is empty or
  // there is no such section. Of two sections with one name, the first is the one that is read,
  // replaced and removed; saving keeps the other as well.
  ZuStatus getSectionChunk(const char* name, ZuString* out);
  ZuStatus getSectionChunk(SectionType type, ZuString* out);

  // The same in a block that the caller frees; null and 0 in place of an empty text.
  ZuStatus getHugeSectionChunk(const char* name, uint8_t** buffer, uint32_t* length);
  ZuStatus getHugeSectionChunk(SectionType type, uint8_t** buffer, uint32_t* length);

  // A text with a line that would be read back as a section header is refused.
  ZuStatus setHugeSectionChunk(const char* name, const void* data, uint32_t length);
  ZuStatus setHugeSectionChunk(SectionType type, const void* data, uint32_t length);

  ZuStatus doesSectionExist(const char* name, bool* exists);
  ZuStatus doesSectionExist(SectionType type, bool* exists);

  // Only makes saving leave the section out: until then it exists and can be read.
  ZuStatus removeSection(const char* name);
  ZuStatus removeSection(SectionType type);

  // Appends a new ZuString for each line that is not empty.
  ZuStatus getLines(const char* name, ZuArray* lines);
  ZuStatus getLines(SectionType type, ZuArray* lines);

  // Where the first section's header starts in the file; 0 when there is none.
  ZuStatus getFirstSectionOffset(uint32_t* offset);

  // The items are ZufParam objects; getParams appends new ones.
  ZuStatus getParams(ZuArray* params);
  ZuStatus setParams(const ZuArray* params);

  // A description is cut to 255 bytes. Getting one that is not there fails without an error.
  ZuStatus getDescription(ZuString* out);
  ZuStatus setDescription(const ZuString* text);

  // The new file takes the place of an old one in one step, and keeps its mode. When it cannot be
  // written, or the statement or the database type would not be read back, the old file and this
  // object stay as they were.
  ZuStatus saveToFile(const char* path);
  ZuStatus saveAndClose();

  // These leave the object open on the file that they wrote.
  ZuStatus saveAs(const char* path);
  ZuStatus save();

 private:
  static constexpr uint16_t kStoreCacheSize = 32768;

  // What closing forgets, apart from the sections.
  struct Content {
    QueryVersion version;
    ZuString databaseType;
    std::optional<ZuString> databaseName;
    std::optional<ZuString> statement;  // once it has been set
    uint32_t statementOffset = 0;
    uint32_t firstSectionOffset = 0;
    uint32_t scanOffset = 0;  // the sections that start before it are in the index
    bool declaresMethod = false;
    bool hasMarker = false;
    bool modified = false;
  };

  enum class StopAt { Section, SectionOrSemicolon };

  static const char* nameOf(SectionType type) { return Sections[toNumber(type)]; }

  ZuStatus readLine();
  ZuStatus readNonBlankLine();
  bool atEnd() const { return reader_.atEnd(); }
  ZuStatus readLines(ZuString* out, uint32_t offset, StopAt stop);

  ZuStatus readOpeningLines(const char* path);
  ZuStatus parseHeader();
  ZuStatus findImplicitDefinition();

  SectionInfo* getSectionInfo(std::string_view name) const;
  ZuStatus addSectionInfo(std::string_view name, SectionInfo** entry);
  ZuStatus addFileSectionInfo(std::string_view name, SectionInfo** entry);
  ZuStatus appendSectionInfo(std::string_view name, SectionInfo** entry);
  ZuStatus indexNextSection(SectionInfo** entry);
  ZuStatus indexAllSections();
  ZuStatus findSection(const char* name, SectionInfo** entry);
  ZuStatus readSection(const SectionInfo& entry, ZuString* out);

  ScrambleMethod savingMethod() const;
  ZuStatus writePiece(FileReplacement& file, ZuString* piece) const;
  ZuStatus writeStatement(FileReplacement& file);
  ZuStatus writeSections(FileReplacement& file);
  ZuStatus findSaveTarget(QueryPath* target) const;

  ZuFileByLine reader_;
  ZuString line_;  // whole, however long it is
  uint32_t lineOffset_ = 0;

  QueryPath path_;
  QueryPath writeFileName_;
  Content content_{};
  ArrayOf<SectionInfo, ZuSortedArray> sections_{Ownership::Owned};
  ZuTmpFile store_{kStoreCacheSize};
  bool scrambleOnSave_ = false;
};

}  // namespace zu
