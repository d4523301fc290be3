/*
 * Runs calls through a dispatcher and checks its answers, its order and what happens on failure. A
 * test fills a table with small commands, starts the dispatcher with it, sends calls by name with
 * JSON text and takes the answers from a channel. Commands that wait on a latch keep their lanes
 * busy while other commands have to answer.
 */
#include "commands/dispatcher.h"

#include <latch>

#include "base/channel.h"
#include "support/app/test_app.h"
#include "support/testing.h"

namespace grove {
namespace {

// Members are destroyed in reverse order, so the dispatcher goes first, while the channel, the
// gate and the app that its commands and callbacks use still exist.
struct Dispatch : testing::Test {
  // Moves the table away, so commands have to be registered before this call.
  void start() { dispatcher.emplace(app.state(), std::move(table)); }

  void send(const std::string& name, const std::string& arguments = "{}") {
    dispatcher->dispatch_command(
        name, arguments, [this](const Answer& answer) { answers.send((answer.ok ? "ok " : "") + answer.text); });
  }

  // Blocks until an answer is there. Answers come in the order in which the calls finish, which
  // need not be the order of sending.
  std::string next_answer() { return answers.receive().value(); }

  TestApp app;
  CommandTable table;
  Channel<std::string> answers;
  std::latch gate{1};
  std::optional<Dispatcher> dispatcher;
};

TEST_F(Dispatch, ReadsKeysInOrderAndNamesTheFirstBadOne) {
  // The answer shows what was read: 1 and 2 give 3, and a null rating counts as 0 and gives 1.
  table.quick("rate", {"assetId", "rating"},
              [](AppState&, AssetId id, std::optional<std::int32_t> rating) { return id.value + rating.value_or(0); });
  start();

  // Keys are checked in the order of the table: `{"rating":"x"}` has a bad rating and no asset id,
  // and the missing id is what gets reported. An array has no keys, so it fails the same way.
  const std::pair<std::string, std::string> cases[] = {
      {R"({"assetId":1,"rating":2,"extra":[]})", "ok 3"},
      {R"({"assetId":1,"rating":null})", "ok 1"},
      {R"({"rating":"x"})", "invalid args `assetId` for command `rate`: command rate missing required key assetId"},
      {R"([1,2])", "invalid args `assetId` for command `rate`: command rate missing required key assetId"},
      {R"({"assetId":null})", "invalid args `assetId` for command `rate`: invalid type: null, expected i64"},
      {R"({"assetId":1,"rating":3.5})",
       "invalid args `rating` for command `rate`: invalid type: floating point `3.5`, expected i32"},
      {R"({"assetId":1,"assetId":2})", "invalid args `assetId` for command `rate`: duplicate field `assetId`"},
  };
  for (const auto& [arguments, expected] : cases) {
    send("rate", arguments);
    EXPECT_EQ(next_answer(), expected);
  }
  // Brackets nested a million deep must come back as an error; a parser that recursed without a
  // limit would overflow the stack.
  send("rate", std::string(1'000'000, '['));
  EXPECT_THAT(next_answer(), StartsWith("invalid args for command `rate`: "));
  send("Rate");
  EXPECT_EQ(next_answer(), "Command Rate not found");
}

TEST(CommandTable, ReadsArgumentsAloneAsARunWould) {
  CommandTable table;
  bool ran = false;
  table.quick("rate", {"assetId", "rating"}, [&ran](AppState&, AssetId, std::int32_t) { ran = true; });
  const CommandEntry& rate = *table.find("rate");

  // Reading converts the arguments without running the command, so bad ones can be told apart
  // before anything happens.
  rate.read_arguments({"rate", parse_json(R"({"assetId":1,"rating":2})")});
  EXPECT_FALSE(ran);
  EXPECT_EQ(failure_of([&] { rate.read_arguments({"rate", parse_json(R"({"assetId":1,"rating":"2"})")}); }),
            "invalid args `rating` for command `rate`: invalid type: string \"2\", expected i32");
}

TEST_F(Dispatch, AnExceptionIsThatCallsFailure) {
  // A failure raised with `fail` reaches the caller without a prefix, yet its call takes number 1:
  // the next two are reported as task 2 and task 3.
  table.task("refuse", {}, [](AppState&) { fail("Nein."); });
  table.task("crash", {}, [](AppState&) { throw std::logic_error("a \"bug\""); }).on_fault("Fehler: ");
  // A thrown int carries no text, so the answer ends after "panicked".
  table.heavy("odd", {}, [](AppState&) { throw 1; });
  start();

  send("refuse");
  EXPECT_EQ(next_answer(), "Nein.");
  send("crash");
  EXPECT_EQ(next_answer(), R"(Fehler: task 2 panicked with message "a \"bug\"")");
  send("odd");
  EXPECT_EQ(next_answer(), "Task-Fehler: task 3 panicked");
}

TEST_F(Dispatch, QuickCommandsKeepTheirOrderAndQueriesAnswerWhileOtherLanesAreFull) {
  table.heavy("decode", {}, [this](AppState&) { gate.wait(); });
  table.task("move", {}, [this](AppState&) { gate.wait(); });
  table.quick("echo", {"n"}, [](AppState&, int n) { return n; });
  table.query("list", {}, [](AppState&) { return true; });
  start();

  for (int n = 0; n < 100; ++n) {
    send("decode");
    send("move");
    send("echo", fmt::format(R"({{"n":{}}})", n));
  }
  // The gate is still closed, so neither `decode` nor `move` can have answered, and the next
  // hundred answers have to be the echoes, in the order sent.
  for (int n = 0; n < 100; ++n) EXPECT_EQ(next_answer(), fmt::format("ok {}", n));
  send("list");
  EXPECT_EQ(next_answer(), "ok true");
  // Lets the held commands finish; they would otherwise wait forever.
  gate.count_down();
}

TEST_F(Dispatch, BriefReadsAnswerWhileEveryQueryIsWaiting) {
  table.query("count", {}, [this](AppState&) { gate.wait(); });
  table.brief("detail", {}, [](AppState&) { return true; });
  start();

  // A hundred waiting queries stand for a full query lane; a brief command that shared it would
  // not be answered before the gate opens.
  for (int n = 0; n < 100; ++n) send("count");
  send("detail");
  EXPECT_EQ(next_answer(), "ok true");
  gate.count_down();
}

TEST_F(Dispatch, ClosingCancelsTasksButStillSavesQuickChanges) {
  table.task("move", {}, [](AppState&) {});
  table.quick("rate", {}, [](AppState&) {});
  start();
  // From here on a task is answered as cancelled without running, while a quick command still runs
  // to its end.
  dispatcher->cancel_waiting_tasks();

  send("move");
  EXPECT_EQ(next_answer(), "Task-Fehler: task 1 was cancelled");
  send("rate");
  EXPECT_EQ(next_answer(), "ok null");
}

}  // namespace
}  // namespace grove
