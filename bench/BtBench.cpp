// Behaviour-tree runtime: the cost of one tick of an opponent-like tree of 29 nodes
// (reactive composites, a sub-tree, a parallel, decorators, 12 conditions and 6 timed
// actions keeping their data in the item slot), and the cost of loading its script.
//
//   BM_BtTick            one tick, nobody inspecting
//   BM_BtTickInspected   one tick while an inspector watches (tasks format debug text)
//   BM_BtLoadScript      parse and check the script against the tasks
//   BM_BtMakeTree        build a tree from a loaded script
#include "engine/bt/Task.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/bt/Tree.h"
#include "engine/bt/TreeScript.h"
#include "engine/core/Log.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

// Task and attribute names here must match those registered in Tasks(), since parsing checks the
// script against that registry.
constexpr const char* kScript = R"(<root main_tree_to_execute="Main">
  <BehaviorTree ID="Main">
    <ReactiveFallback>
      <ReactiveSequence>
        <Inverter><IsGameStarted/></Inverter>
        <Idle/>
      </ReactiveSequence>
      <ReactiveSequence>
        <IsAlive/>
        <Fallback>
          <Sequence><IsSwimming/><MoveTowardsRandomSwimPosition/></Sequence>
          <Sequence>
            <HasBomb/><IsCloseToEnemy/>
            <FleeClosestEnemyForSeconds minDuration="1" maxDuration="3"/>
          </Sequence>
          <Sequence>
            <IsCloseToBombOwner/>
            <FleeBombOwnerForSeconds minDuration="0.5" maxDuration="1.5"/>
          </Sequence>
          <Sequence>
            <RandomChance chance="0.02"/>
            <MoveTowardsRandomEnemyForSeconds minDuration="1" maxDuration="2"/>
          </Sequence>
          <SubTree ID="Chase"/>
        </Fallback>
      </ReactiveSequence>
    </ReactiveFallback>
  </BehaviorTree>
  <BehaviorTree ID="Chase">
    <Parallel success_count="1" failure_count="1">
      <MoveTowardsClosestEnemyForSeconds minDuration="2" maxDuration="4"/>
      <KeepRunningUntilFailure>
        <Sequence><IsAlive/><Inverter><IsCharging/></Inverter></Sequence>
      </KeepRunningUntilFailure>
    </Parallel>
  </BehaviorTree>
</root>)";

// A stand-in for an opponent: conditions over a state that a cheap generator moves on,
// and timed moves that keep their elapsed time and target in the item slot.
class BenchOpponent {
public:
    // Lives in the running task's item slot rather than in the opponent, so that each timed task
    // keeps its own progress.
    struct MoveData {
        float elapsed = 0.0f;
        float duration = 0.0f;
        int target = -1;
    };

    // Called once before each tick. The state follows from tick_ alone: swimming for 300 ticks in
    // 1200 (900 to 1199 first), holding the bomb for 170 in 510, charging for the first 5 of each
    // 50. The periods differ, so the tree is led through varied branches, and the same way in each
    // run.
    void Advance() {
        ++tick_;
        swimming_ = (tick_ / 300) % 4 == 3;
        hasBomb_ = (tick_ / 170) % 3 == 0;
        charging_ = (tick_ % 50) < 5;
    }

    // False for the first two ticks, so that the branch for a game not yet started is visited as
    // well.
    bool IsGameStarted() const { return tick_ > 2; }
    bool IsAlive() const { return true; }
    bool IsSwimming() const { return swimming_; }
    bool HasBomb() const { return hasBomb_; }
    bool IsCharging() const { return charging_; }
    // Not const: asking moves the generator on, so the number and order of calls shape the later
    // answers.
    bool IsCloseToEnemy() { return Draw() < 0.3f; }
    // While the bomb is held the test ends before Draw and uses up no number.
    bool IsCloseToBombOwner() { return !hasBomb_ && Draw() < 0.1f; }
    // Draw stays below 1, so a chance of 1 passes each time; 0.02 passes about one time in fifty.
    bool RandomChance(float chance) { return chance >= Draw(); }

    void Idle() {}
    void MoveTowardsRandomSwimPosition() { TimedMove(1.0f, 2.0f); }
    void FleeClosestEnemyForSeconds(float minDuration, float maxDuration) { TimedMove(minDuration, maxDuration); }
    void FleeBombOwnerForSeconds(float minDuration, float maxDuration) { TimedMove(minDuration, maxDuration); }
    void MoveTowardsRandomEnemyForSeconds(float minDuration, float maxDuration) { TimedMove(minDuration, maxDuration); }
    void MoveTowardsClosestEnemyForSeconds(float minDuration, float maxDuration) {
        TimedMove(minDuration, maxDuration);
    }

    float axis = 0.0f;

private:
    float Draw() {
        // A linear congruential step; the unsigned product wraps modulo 2^64, which is well
        // defined and intended.
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        // Keeps the top 24 bits, the better mixed ones in such a generator. A float holds 24 bits
        // exactly, so the result lies in 0 to just under 1 and never rounds up to 1.
        return static_cast<float>(state_ >> 40) / static_cast<float>(1ULL << 24);
    }

    void TimedMove(float minDuration, float maxDuration) {
        // Works on the task being ticked, so a timed move must be called from within a tree's
        // tick.
        Engine::BT::Task& task = Engine::BT::Task::Current();
        MoveData* data = task.Item().Get<MoveData>();
        // A starting task gets fresh data even if its slot still holds some from an earlier run;
        // otherwise elapsed would carry over and the move could end at once.
        if (task.IsStarting() || !data) {
            data = &task.Item().Emplace<MoveData>();
            // Gives a target from 0 to 7, as Draw is below 1.
            data->target = static_cast<int>(Draw() * 8.0f);
        }
        data->elapsed += 1.0f / 60.0f;
        // Drawn anew on each tick, so the move may end on any tick after minDuration has passed
        // and by maxDuration at the latest: with 1 and 2, between about the 60th and the 120th
        // tick.
        data->duration = minDuration + (maxDuration - minDuration) * Draw();
        // Gives the move a lasting result, which TickLoop hands to DoNotOptimize at the end.
        axis += static_cast<float>(data->target) * 0.001f;
        // The text is formatted only under inspection; this is the extra work that separates the
        // two tick benchmarks.
        if (Engine::BT::Task::IsInspected()) task.DebugFormat("{:.2f}", data->duration - data->elapsed);
        if (data->elapsed >= data->duration) task.Succeed();
    }

    // The same seed for each opponent, so that runs are comparable.
    std::uint64_t state_ = 12345;
    std::uint64_t tick_ = 0;
    bool swimming_ = false;
    bool hasBomb_ = false;
    bool charging_ = false;
};

const Engine::BT::TaskRegistry<BenchOpponent>& Tasks() {
    // Built on the first call and deliberately never deleted, so that it stays valid until the
    // program ends. Later calls only return it, which keeps registration out of what is timed.
    static const auto* registry = [] {
        auto* r = new Engine::BT::TaskRegistry<BenchOpponent>();
        using O = BenchOpponent;
        // Spelt as the script's attributes and listed in the order of the methods' parameters.
        const std::vector<std::string> duration{"minDuration", "maxDuration"};
        r->Bool("IsGameStarted", &O::IsGameStarted)
            .Bool("IsAlive", &O::IsAlive)
            .Bool("IsSwimming", &O::IsSwimming)
            .Bool("HasBomb", &O::HasBomb)
            .Bool("IsCharging", &O::IsCharging)
            .Bool("IsCloseToEnemy", &O::IsCloseToEnemy)
            .Bool("IsCloseToBombOwner", &O::IsCloseToBombOwner)
            .Bool("RandomChance", {"chance"}, &O::RandomChance)
            .Void("Idle", &O::Idle)
            .Void("MoveTowardsRandomSwimPosition", &O::MoveTowardsRandomSwimPosition)
            .Void("FleeClosestEnemyForSeconds", duration, &O::FleeClosestEnemyForSeconds)
            .Void("FleeBombOwnerForSeconds", duration, &O::FleeBombOwnerForSeconds)
            .Void("MoveTowardsRandomEnemyForSeconds", duration, &O::MoveTowardsRandomEnemyForSeconds)
            .Void("MoveTowardsClosestEnemyForSeconds", duration, &O::MoveTowardsClosestEnemyForSeconds);
        return r;
    }();
    return *registry;
}

// Logs why a script was refused and returns what the result holds; TickLoop takes null as a
// refusal and skips its run.
std::shared_ptr<const Engine::BT::TreeScript> LoadScript() {
    auto loaded = Engine::BT::TreeScript::Parse(kScript, "bench.xml", Tasks());
    if (!loaded.Ok()) Engine::Log::Error(loaded.Describe(), Engine::LogCategory::Ai);
    return loaded.script;
}

void TickLoop(benchmark::State& state, bool inspected) {
    auto script = LoadScript();
    if (!script) {
        state.SkipWithError("script refused");
        return;
    }
    // Declared before the tree, so that it is destroyed after the tree that was created on it.
    BenchOpponent opponent;
    auto tree = Engine::BT::Tree::Create(script, opponent);
    // The flag is shared by all tasks. It is set before the warm-up so that the debug text gets
    // its memory there, and cleared after the loop so that the next benchmark starts uninspected.
    Engine::BT::Task::IsInspected(inspected);
    // Warm up so that every task has run once and its slot and debug text hold their memory.
    for (int i = 0; i < 5000; ++i) {
        opponent.Advance();
        tree->Tick();
    }
    for (auto _ : state) {
        // Inside the timed loop, so the figure includes this small cost along with the tick.
        opponent.Advance();
        benchmark::DoNotOptimize(tree->Tick());
    }
    Engine::BT::Task::IsInspected(false);
    benchmark::DoNotOptimize(opponent.axis);
    state.counters["nodes"] = static_cast<double>(tree->NodeCount());
}

void BM_BtTick(benchmark::State& state) { TickLoop(state, false); }
void BM_BtTickInspected(benchmark::State& state) { TickLoop(state, true); }

void BM_BtLoadScript(benchmark::State& state) {
    // Each pass parses the text from scratch and also destroys the result, so both are in the
    // time.
    for (auto _ : state) benchmark::DoNotOptimize(Engine::BT::TreeScript::Parse(kScript, "bench.xml", Tasks()));
}

void BM_BtMakeTree(benchmark::State& state) {
    // Loaded once outside the loop, so that parsing is not timed. Each pass creates a tree and
    // drops it again, so the figure covers building and teardown.
    auto script = LoadScript();
    BenchOpponent opponent;
    for (auto _ : state) benchmark::DoNotOptimize(Engine::BT::Tree::Create(script, opponent));
}

BENCHMARK(BM_BtTick);
BENCHMARK(BM_BtTickInspected);
BENCHMARK(BM_BtLoadScript);
BENCHMARK(BM_BtMakeTree);

} // namespace
