// The keys of the line editor are listed three times, in the usage of
// `graphcomp --help`, in the README and in the manual page: each must name the
// same keys, grouped the same way, for the same actions. The README's list is
// the line editor's own table, and the README and the page name every other
// control key as one that a typed line drops.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "console/key_decoder.h"
#include "console/line_editor.h"
#include "tests/docs/key_lists.h"
#include "tests/support/test_names.h"

namespace graphcomp::docs {

void PrintTo(const KeyEntry& entry, std::ostream* out) {
  for (const auto& key : entry.keys) *out << key << (&key == &entry.keys.back() ? "" : ", ");
  *out << ": " << entry.action;
}

namespace {

std::string FileText(const std::string& path) {
  std::ifstream file(path);
  EXPECT_TRUE(file) << "cannot read " << path;
  return {std::istreambuf_iterator<char>(file), {}};
}

std::string ProgramUsage() {
  const std::string command = std::string("'") + GRAPHCOMP_BINARY + "' --help";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {};
  std::string usage;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    usage.append(buffer, got);
  }
  const int status = pclose(pipe);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
  return usage;
}

std::vector<std::vector<std::string>> KeyGroups(const std::vector<KeyEntry>& entries) {
  std::vector<std::vector<std::string>> groups;
  for (const auto& entry : entries) groups.push_back(entry.keys);
  return groups;
}

std::vector<std::string> Actions(const std::vector<KeyEntry>& entries) {
  std::vector<std::string> actions;
  for (const auto& entry : entries) actions.push_back(entry.action);
  return actions;
}

bool Names(const std::vector<KeyEntry>& entries, const std::string& key) {
  return std::any_of(entries.begin(), entries.end(), [&](const KeyEntry& entry) {
    return std::find(entry.keys.begin(), entry.keys.end(), key) != entry.keys.end();
  });
}

// The usage leaves out Enter, which ends every line of every program.
std::vector<KeyEntry> WithoutEnter(std::vector<KeyEntry> entries) {
  std::erase_if(entries, [](const KeyEntry& entry) {
    return entry.keys == std::vector<std::string>{"Enter"};
  });
  return entries;
}

class LineKeys : public ::testing::Test {
 protected:
  const std::vector<KeyEntry> usage = UsageLineKeys(ProgramUsage());
  const std::vector<KeyEntry> readme = ReadmeLineKeys(FileText(GRAPHCOMP_README));
  const std::vector<KeyEntry> manual = ManualLineKeys(FileText(GRAPHCOMP_MANUAL_SOURCE));
};

TEST_F(LineKeys, EveryDocumentListsTheEditingKeys) {
  // Without these the lists were not found at all, and the comparisons below
  // would hold of two empty lists.
  for (const auto* list : {&usage, &readme, &manual}) {
    EXPECT_TRUE(Names(*list, "Ctrl-D") && Names(*list, "Ctrl-F") && Names(*list, "Backspace"))
        << ::testing::PrintToString(*list);
  }
}

TEST_F(LineKeys, ReadmeAndManualPageSayTheSame) { EXPECT_EQ(readme, manual); }

TEST_F(LineKeys, UsageGroupsTheKeysAsTheManualPageDoes) {
  EXPECT_EQ(KeyGroups(usage), KeyGroups(WithoutEnter(manual)));
}

TEST_F(LineKeys, UsageGivesEachKeyGroupTheManualPagesAction) {
  const auto pageActions = Actions(WithoutEnter(manual));
  ASSERT_EQ(usage.size(), pageActions.size());
  EXPECT_TRUE(PairsBestInOrder(Actions(usage), pageActions))
      << "the usage's actions do not point to the page's in the same order:\n"
      << ::testing::PrintToString(usage) << "\n"
      << ::testing::PrintToString(pageActions);
}

// ---- The documents against the line editor's table

// The byte that a terminal sends for the key a document names, the way the
// line keys are named: "Ctrl-" and a character from @ to _, or a key's name.
std::optional<std::uint8_t> ByteOfKeyName(const std::string& name) {
  if (name == "Backspace") return 0x7F;
  if (name == "Tab") return '\t';
  if (name == "Esc") return 0x1B;
  if (name == "Enter") return '\r';
  constexpr std::string_view kCtrl = "Ctrl-";
  if (name.size() == kCtrl.size() + 1 && name.starts_with(kCtrl) && name.back() >= '@' &&
      name.back() <= '_') {
    return static_cast<std::uint8_t>(name.back() - '@');
  }
  return std::nullopt;
}

// The keys that the terminal's `byte` reaches the line editor as.
std::vector<KeyCode> KeysOfByte(std::uint8_t byte) {
  KeyDecoder decoder;
  std::vector<KeyCode> keys;
  decoder.Feed(byte, keys);
  decoder.EndWait(keys);
  return keys;
}

// The one key that the named key reaches the line editor as; 0 for a key
// without a character and for a name of no key.
KeyCode LineKeyOfName(const std::string& name) {
  const auto byte = ByteOfKeyName(name);
  const std::vector<KeyCode> keys = byte ? KeysOfByte(*byte) : std::vector<KeyCode>{};
  return keys.size() == 1 ? keys.front() : kScanCodeFollows;
}

TEST_F(LineKeys, ReadmeListsTheLineEditorsTableGroupedByAction) {
  std::vector<std::vector<KeyCode>> fromTable;
  for (std::size_t i = 0; i < kLineKeys.size(); ++i) {
    if (i == 0 || kLineKeys[i].action != kLineKeys[i - 1].action) fromTable.emplace_back();
    fromTable.back().push_back(kLineKeys[i].key);
  }
  std::vector<std::vector<KeyCode>> fromReadme;
  for (const KeyEntry& entry : readme) {
    fromReadme.emplace_back();
    for (const std::string& name : entry.keys) fromReadme.back().push_back(LineKeyOfName(name));
  }
  EXPECT_EQ(fromReadme, fromTable) << ::testing::PrintToString(readme);
}

// Every byte below 32 that reaches the line editor as a key that its table
// lacks, or as a key without a character: the break key never reaches it.
std::set<std::uint8_t> DroppedBytes() {
  std::set<std::uint8_t> dropped;
  for (std::uint8_t byte = 0; byte < 0x20; ++byte) {
    const std::vector<KeyCode> keys = KeysOfByte(byte);
    const bool withoutCharacter = keys.size() == 2 && keys.front() == kScanCodeFollows;
    if (withoutCharacter ||
        (keys.size() == 1 && ActionOfKey(keys.front()) == LineAction::kNothing)) {
      dropped.insert(byte);
    }
  }
  return dropped;
}

std::set<std::uint8_t> BytesOfNames(const std::vector<std::string>& names) {
  std::set<std::uint8_t> bytes;
  for (const std::string& name : names) {
    const auto byte = ByteOfKeyName(name);
    EXPECT_TRUE(byte.has_value()) << "no key is named " << name;
    if (byte) bytes.insert(*byte);
  }
  return bytes;
}

TEST_F(LineKeys, ReadmeAndManualPageNameEveryControlKeyThatALineDrops) {
  const std::set<std::uint8_t> dropped = DroppedBytes();
  ASSERT_TRUE(dropped.contains(0x03) && dropped.contains('\t'));  // Ctrl-C and Tab
  const std::string page = FileText(GRAPHCOMP_MANUAL_SOURCE);
  EXPECT_EQ(BytesOfNames(ReadmeDroppedLineKeys(FileText(GRAPHCOMP_README))), dropped);
  EXPECT_EQ(BytesOfNames(ManualDroppedLineKeys(page)), dropped);
}

// ---- The readers on small documents

struct ReaderCase {
  const char* what;
  std::vector<KeyEntry> (*read)(std::string_view);
  const char* text;
  std::vector<KeyEntry> entries;
};

void PrintTo(const ReaderCase& c, std::ostream* out) { *out << c.what; }

class KeyListReaders : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(KeyListReaders, ReadTheEntriesInOrder) {
  EXPECT_EQ(GetParam().read(GetParam().text), GetParam().entries);
}

INSTANTIATE_TEST_SUITE_P(
    Documents, KeyListReaders,
    ::testing::Values(
        ReaderCase{"usage, two entries a line, continued under the first",
                   UsageLineKeys,
                   "Menu keys:  1  x\n"
                   "Line keys:  Backspace, Ctrl-S  delete a character   Esc  delete all\n"
                   "            Ctrl-D  bring back one\n"
                   "Break key:  Ctrl-\\ ends it.\n",
                   {{{"Backspace", "Ctrl-S"}, "delete a character"},
                    {{"Esc"}, "delete all"},
                    {{"Ctrl-D"}, "bring back one"}}},
        ReaderCase{"usage without line keys", UsageLineKeys, "Usage: graphcomp\n", {}},
        ReaderCase{
            "README table up to the first line that is no row",
            ReadmeLineKeys,
            "| Key | What it does |\n"
            "|---|---|\n"
            "| Backspace, Ctrl-S | delete the last character |\n"
            "| Enter | end the line |\n"
            "\n"
            "| Other | table |\n",
            {{{"Backspace", "Ctrl-S"}, "delete the last character"}, {{"Enter"}, "end the line"}}},
        ReaderCase{"manual items of the line editor's section only, markup taken off",
                   ManualLineKeys,
                   ".SS The menu\n"
                   ".TP\n.B 1\nthe connected components;\n"
                   ".SS The line editor\n"
                   "A line holds at most 126 characters.\n"
                   ".TP\n.BR Backspace \", \" Ctrl\\-S\ndelete the last character;\n"
                   ".TP\n.B Ctrl\\-F\nbring back the rest,\nor of a\n.B deleted\ntext;\n"
                   ".PP\nNot an item.\n"
                   ".SS The break key\n.TP\n.B Ctrl\\-\\e\nends it.\n",
                   {{{"Backspace", "Ctrl-S"}, "delete the last character"},
                    {{"Ctrl-F"}, "bring back the rest, or of a deleted text"}}}),
    [](const auto& info) { return test::TestNameOf(info.param.what); });

struct PairingCase {
  const char* what;
  std::vector<std::string> brief;
  bool inOrder;
};

void PrintTo(const PairingCase& c, std::ostream* out) { *out << c.what; }

class ActionPairing : public ::testing::TestWithParam<PairingCase> {};

// The page's actions, against which the usage's short ones are paired.
const std::vector<std::string> kFullActions = {
    "delete the last character", "delete the whole line",
    "bring back one character of the previous line, or of a deleted text",
    "bring back the rest of the previous line, or of a deleted text"};

TEST_P(ActionPairing, HoldsOnlyWhenEachShortActionIsClosestToItsOwn) {
  EXPECT_EQ(PairsBestInOrder(GetParam().brief, kFullActions), GetParam().inOrder);
}

INSTANTIATE_TEST_SUITE_P(
    Usages, ActionPairing,
    ::testing::Values(PairingCase{"the usage as it is",
                                  {"delete a character", "delete all",
                                   "bring back one character of the previous line",
                                   "bring back the rest of the previous line"},
                                  true},
                      PairingCase{"the two deletions swapped",
                                  {"delete all", "delete a character",
                                   "bring back one character of the previous line",
                                   "bring back the rest of the previous line"},
                                  false},
                      PairingCase{"the two recalls swapped",
                                  {"delete a character", "delete all",
                                   "bring back the rest of the previous line",
                                   "bring back one character of the previous line"},
                                  false},
                      PairingCase{"two actions alike, so either pairing does as well",
                                  {"delete a character", "delete all", "bring back", "bring back"},
                                  false}),
    [](const auto& info) { return test::TestNameOf(info.param.what); });

}  // namespace
}  // namespace graphcomp::docs
