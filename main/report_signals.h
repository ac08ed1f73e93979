// The signals that end a run of reports: SIGINT (Ctrl-C), SIGTERM and
// SIGHUP. Each is noted rather than obeyed at once, so that the record being
// written is finished and standard output holds only whole lines (whole DOT
// graphs, a whole census); the run then ends by that signal, as a shell
// expects of a program that a signal stopped. The same signal a second time
// ends the program at once, for a reader that no longer reads.
#pragma once

namespace graphcomp {

class ReportSignals {
 public:
  // Notes the signals from here on; a read that waits is cut short by one.
  ReportSignals();
  // Back to the signals' default actions.
  ~ReportSignals();
  ReportSignals(const ReportSignals&) = delete;
  ReportSignals& operator=(const ReportSignals&) = delete;

  // The signal noted, or 0 when none came.
  int Pending() const;
  // Ends the program by the signal noted, with its default action.
  [[noreturn]] void EndByPending() const;
};

}  // namespace graphcomp
