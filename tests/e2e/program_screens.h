// What graphcomp shows, as the tests expect to see it rendered, and the few
// steps of driving it that every test repeats: passing the start banner,
// entering a relation, pressing menu keys.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/pty_session.h"

namespace graphcomp::e2e {

inline constexpr std::string_view kBannerRule = "======================================";
inline constexpr std::string_view kStartBanner = "Programma poisca komponent Grafa ,najmite ENTER";
inline constexpr std::string_view kClosingBanner = "Konec raboty programmy,najmite Enter";
inline constexpr std::string_view kCountPrompt = "Vvedite 4islo vershin grafa , >=1 <=26";
inline constexpr std::string_view kNotANumber = "owibka: nujno vvesty celoe 4islo";
inline constexpr std::string_view kOutOfRange = "owibka: 4islo doljno buty v diapazone ot 1..26";
inline constexpr std::string_view kWrongLength =
    "owibka:nepravelynaya dlina stroki svyazey verwiny";
inline constexpr std::string_view kNotBinary = "owibka: vvodity mojno tolko 0 ili 1";
inline constexpr std::string_view kTableTitle =
    " matrica binarnyh otnoweniy - svyazey verwin grafa";
inline constexpr std::string_view kMenuPrompt = "->";
inline constexpr std::string_view kMenuRule = "=======================";
inline constexpr std::string_view kStrongLine = "Naydena silno svyazannaya komponenta  -> ";
inline constexpr std::string_view kSinglesLine =
    "Silno svyazannye komponenty sostoyawie iz odino4nyh verwin: ";

// The six menu lines, the header in Cyrillic.
std::vector<std::string> MenuLines();

// How a PC screen shows the byte `code` of code page 866, in UTF-8.
std::string Glyph(unsigned char code);
// What a UTF-8 terminal sends when the key of `code` is typed: the byte
// itself below 128, the code-page character above.
std::string TypedKey(unsigned char code);

// The rows of a relation, "0"/"1" texts, one per vertex.
using Rows = std::vector<std::string>;
// The letter of the vertex whose row is rows[index].
char Letter(std::size_t index);

// The relation table as the program writes it, one entry per written line.
std::vector<std::string> TableLines(const Rows& rows);
// The prompt line of vertex `index` and its ruler.
std::string RowPromptLine(std::size_t index, std::size_t count);
std::string Ruler(std::size_t count);

// Twenty-six rows in which vertex i leads to i + step and to i * factor,
// counted modulo 26: a table of the greatest size, wider than the screen.
Rows TwentySixRows(std::size_t step, std::size_t factor);

// The report of menu key 1 for components given as their letters, each
// ascending, in the order of their lowest vertex.
std::vector<std::string> ComponentsReport(const std::vector<std::string>& components);
// The report of menu key 2: the component lines of the given letter texts,
// then the single vertices, then the empty line.
std::vector<std::string> StrongReport(const std::vector<std::string>& components,
                                      const std::string& singles);

// The screen of a menu pass after a key that shows the relation again: the
// echo of the keys (its first line follows the prompt "->"), the table of
// `rows`, an empty line, `report` (that of key 1 or 2, or none), the menu
// and its prompt.
std::vector<std::string> MenuPassScreen(const std::vector<std::string>& echo, const Rows& rows,
                                        const std::vector<std::string>& report = {});

// The rows that `lines` take on a screen `width` columns wide: the cursor
// goes to the next line after the last column, so a line of exactly `width`
// characters is followed by an empty row.
std::vector<std::string> Wrapped(const std::vector<std::string>& lines, int width);

// The first transcript line from `from` on that equals `text`, or the
// cursor's line when none does.
std::size_t FindLine(const PtySession& session, std::string_view text, std::size_t from = 0);

// The parts, one after the other.
std::vector<std::string> Concat(std::initializer_list<std::vector<std::string>> parts);

// Joins lines for a readable failure message.
std::string Joined(const std::vector<std::string>& lines);

// What a user sees at one moment: every screen row and where the cursor
// stands.
struct ScreenShot {
  std::vector<std::string> rows;
  CursorPos cursor;
  bool operator==(const ScreenShot& other) const {
    return rows == other.rows && cursor.row == other.cursor.row && cursor.col == other.cursor.col;
  }
  friend void PrintTo(const ScreenShot& shot, std::ostream* os);
};
ScreenShot ShotOf(const PtySession& session);
// Waits until the screen shows `shot` again; a failure shows both screens.
bool WaitForScreen(PtySession& session, const ScreenShot& shot, std::string_view what);

// Where the program waits. Each is true only once the cursor is past
// transcript line `after`, so a test can tell a new prompt from the old one.
bool AtMenu(const PtySession& session, std::size_t after = 0);
bool AtCountPrompt(const PtySession& session, std::size_t after = 0);
bool AtRowPrompt(const PtySession& session, std::size_t index, std::size_t count,
                 std::size_t after = 0);
bool AtClosingBanner(const PtySession& session, std::size_t after = 0);
bool AtStartBanner(const PtySession& session);

// Wait for the program to end and expect it to have exited with `code`, or
// to have been killed by `signal`, and to have given the terminal back in
// the mode it had before the start.
void ExpectEndedWith(PtySession& session, int code);
void ExpectKilledBy(PtySession& session, int signal);

// The name of a case of a parameterized test, for its test's name.
template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

// Bytes that reached the terminal as raw control codes: anything below 32
// but CR, LF, BS and BEL outside a well-formed "ESC [" sequence, DEL, C1
// codes and broken UTF-8. Success when there are none.
testing::AssertionResult NoRawControls(std::string_view output);

// A fixture that starts the program and, at the end of each test, checks
// that no raw control byte reached the terminal.
class ProgramTest : public testing::Test {
 protected:
  PtySession& Launch(PtySession::Options options = {});
  void TearDown() override;

  // Waits for the start banner and passes it; ends at the count prompt.
  bool PassBanner();
  // At the count prompt: types the count and each row, waiting for each
  // prompt; ends at the menu after the table.
  bool EnterRelation(const Rows& rows);
  // At the count prompt: types `count` and waits for the prompt of row a.
  bool TypeCount(std::size_t count);
  // Starts the program and passes the banner and the count prompt: ends at
  // the prompt of row a of a relation of `count` vertices.
  bool StartAtFirstRow(std::size_t count);
  // At the prompt for row `first`: types that row and the ones after it,
  // waiting for each prompt; ends at the menu after the table.
  bool TypeRows(const Rows& rows, std::size_t first = 0);
  // Starts the program and enters `rows`.
  bool StartWith(const Rows& rows, PtySession::Options options = {});
  // Sends `keys` in one write and waits until `ready(line)` holds, `line`
  // being the transcript line that the keys were typed on. Returns that
  // line, or nothing when the wait failed.
  std::optional<std::size_t> SendAndWait(std::string_view keys,
                                         const std::function<bool(std::size_t line)>& ready,
                                         std::string_view what,
                                         Clock::duration timeout = DefaultWait());
  // At a row prompt: sends `keys` in one write and waits for the prompt of
  // row `next` of a relation of `count` vertices. Returns the transcript
  // line that the keys were typed on, or nothing when that prompt did not come.
  std::optional<std::size_t> SendAtRow(std::string_view keys, std::size_t next, std::size_t count,
                                       Clock::duration timeout = DefaultWait());
  // At the menu: Esc, then waits for the closing banner; or key 3, then
  // waits for the count prompt. Each returns the transcript line at which the
  // menu stood, or nothing when the banner or prompt did not come.
  std::optional<std::size_t> PressForClosingBanner();
  std::optional<std::size_t> PressForCountPrompt();
  // At the menu: sends `keys` in one write and waits for the menu again.
  // Returns the transcript line at which the menu stood before.
  std::size_t PressAtMenu(std::string_view keys);
  // At the menu: key "1" gives the table of `rows` (the relation in use) and
  // its connected components `components`, then the menu again.
  void ExpectComponentsOnKeyOne(const Rows& rows, const std::vector<std::string>& components);
  // At the menu: Esc, then Enter at the closing banner; expects exit code 0
  // and the terminal's mode as before the start.
  void EndNormally();

  PtySession& Session() { return *session_; }

 private:
  std::unique_ptr<PtySession> session_;
};

}  // namespace graphcomp::e2e
