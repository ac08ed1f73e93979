// The whole program on a scripted console fed arbitrary keys. The input is
// the key codes, cut into batches of keys that wait together: byte 0xFF ends
// a batch, byte 0xFE ends one and sends the break key as the next batch. Every
// other byte is a key. Checked:
// - the program ends only by returning, by ConsoleClosed or by BreakPressed;
// - it returns only after an Esc key (the menu's way out);
// - ConsoleClosed comes only once the script has run out;
// - BreakPressed comes only after a break key, with "^C" and a line end as
//   the last thing written.
// A run that never ends is a finding too (libFuzzer's -timeout).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "console/console.h"
#include "screens/screens.h"
#include "tests/support/scripted_console.h"

namespace {

constexpr std::uint8_t kEndOfBatch = 0xFF;
constexpr std::uint8_t kBreakBatch = 0xFE;
constexpr std::uint8_t kEscKey = 27;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "program: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  graphcomp::ScriptedConsole console;
  bool queuedBreak = false;
  bool sentEsc = false;
  std::string batch;
  for (std::size_t i = 0; i < size; ++i) {
    const std::uint8_t byte = data[i];
    if (byte == kEndOfBatch || byte == kBreakBatch) {
      if (!batch.empty()) console.QueueKeys(batch);
      batch.clear();
      if (byte == kBreakBatch) {
        console.QueueBreak();
        queuedBreak = true;
      }
      continue;
    }
    sentEsc = sentEsc || byte == kEscKey;
    batch.push_back(static_cast<char>(byte));
  }
  if (!batch.empty()) console.QueueKeys(batch);

  try {
    graphcomp::RunProgram(console);
    if (!sentEsc) Fail("the program returned without an Esc key");
  } catch (const graphcomp::ConsoleClosed&) {
    if (!console.ScriptDone()) Fail("ConsoleClosed while keys were still queued");
  } catch (const graphcomp::BreakPressed&) {
    if (!queuedBreak) Fail("BreakPressed without a break key");
    const std::string_view output = console.Output();
    if (output.size() < 4 || output.substr(output.size() - 4) != "^C\r\n") {
      Fail("BreakPressed without \"^C\" and a line end written last");
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "program: unexpected exception: %s\n", error.what());
    std::abort();
  } catch (...) {
    Fail("an exception of an unknown type");
  }
  return 0;
}
