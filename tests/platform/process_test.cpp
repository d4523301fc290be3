/*
 * Runs small shell scripts through run_process to check its output, exit codes, time limit,
 * cancelling and clean-up of descendants. A last test covers where locate_tool looks. Real
 * processes are used, so the tests poll with wait_until for a process to disappear.
 */
#include "platform/process.h"

#include "base/scope_exit.h"
#include "platform/environment.h"
#include "support/testing.h"

namespace grove {
namespace {

Command shell(const std::string& script) {
  return {"sh", {"-c", script}};
}

TEST(RunProcess, CollectsMegabytesFromBothStreamsWithTheExitCode) {
  // Both amounts exceed what a pipe usually buffers, and standard error is filled first. Reading
  // one stream to its end before the other would block the script for good. The cat ends only if
  // its standard input does.
  const auto result =
      run_process(shell("head -c 3000000 /dev/zero >&2; head -c 2000000 /dev/zero; cat; exit 3"), kNoTimeLimit);
  EXPECT_EQ(result.exit_code, 3);
  EXPECT_EQ(result.standard_error.size(), 3'000'000U);
  EXPECT_EQ(result.standard_output.size(), 2'000'000U);
}

TEST(RunProcess, DeathBySignalIsNoSuccess) {
  // SIGPIPE is 13 on Linux, so the code is 141, as a shell would report it.
  EXPECT_EQ(run_process(shell("kill -PIPE $$"), kNoTimeLimit).exit_code, 128 + SIGPIPE);
}

TEST(RunProcess, NamesWhyItCouldNotStartOrFinish) {
  EXPECT_THAT(failure_of([] { run_process({"no-such-tool"}, kNoTimeLimit); }),
              StartsWith("Prozess konnte nicht gestartet werden: No such file"));
  // With both streams closed the end of output arrives long before the process ends, and the time
  // limit must still hold.
  EXPECT_EQ(failure_of([] { run_process(shell("exec >&- 2>&-; sleep 600"), std::chrono::seconds(1)); }),
            "Zeitüberschreitung nach 1s");
}

TEST(RunProcess, NoGrandchildOutlivesARunHoweverItEnds) {
  // The sleep inherits standard output and keeps the pipe open after the shell has exited, so
  // waiting for the end of output alone would take ten minutes.
  std::string grandchild = run_process(shell("sleep 600 & echo $!"), kNoTimeLimit).standard_output;
  wait_until([&] { return has_ended(grandchild); });

  // The exception leaves run_process from inside its callback, while the shell is still in its
  // wait.
  const RunObserver give_up{.on_output = [&](std::string_view text) {
    grandchild = text;
    fail("cancelled");
  }};
  EXPECT_EQ(failure_of([&] { run_process(shell("sleep 600 & echo $!; wait"), kNoTimeLimit, give_up); }), "cancelled");
  wait_until([&] { return has_ended(grandchild); });
}

TEST(RunProcess, PassesOnOnlyTheFilesThatItIsGiven) {
  const TemporaryFolder folder;
  const auto file = std::make_shared<Descriptor>(Descriptor::open_regular_file(make_file(folder / "a", "content")));
  Command command{"cat", {fmt::format("/dev/fd/{}", file->number())}};
  // Without being listed as inherited, the descriptor is closed in the child and its /dev/fd path
  // leads nowhere. Once listed, it keeps its number there.
  EXPECT_NE(run_process(command, kNoTimeLimit).exit_code, 0);
  command.inherited = {file};
  EXPECT_EQ(run_process(command, kNoTimeLimit).standard_output, "content");
}

TEST(LocateTool, PrefersAToolThatIsShippedWithTheProgram) {
  const std::string name = fmt::format("tool-{}", ::getpid());
  EXPECT_EQ(locate_tool(name), name);

  const Path shipped = make_file(*executable_folder() / "resources/bin" / name);
  const ScopeExit remove([&] { remove_file(shipped); });
  EXPECT_EQ(locate_tool(name), shipped);
}

}  // namespace
}  // namespace grove
