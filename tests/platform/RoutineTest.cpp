/*
 * Checks how a component's coroutines are started, suspended, resumed and stopped as the engine
 * steps. Most tests open a scene holding a single object with a small component, whose routine
 * usually starts in its first frame. They then step a fixed number of frames and compare counters
 * or logs, so the results depend on simulated time and not on the wall clock.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Resources.h"
#include "support/TestEngine.h"

using namespace eng;
using namespace testing_support;

namespace {

// Records the frame time at which each step of its routine ran.
class Waiter : public Component {
 public:
  std::vector<double> at;
  std::vector<int> trace;
  // Read once, when the first frame starts the routine, so a test must set it before the first
  // step.
  float seconds = 1.5f;
  void first_frame() override { start(run(seconds)); }
  Routine run(float s) {
    at.push_back(engine().time());
    co_await wait_seconds(s);
    at.push_back(engine().time());
  }
};

struct Scene : ::testing::Test {
  TempDir dir;
  std::unique_ptr<Engine> e = std::make_unique<Engine>(options_in(dir));
  Object* obj = nullptr;
  // Builds a one-object scene and returns its component, which the engine owns. start_scene runs
  // the builder at once, so made is set on return, but no first frame has run yet. The builder
  // refers to the local made and may therefore run only during this call.
  template <class T>
  T& open() {
    T* made = nullptr;
    e->add_scene({"Test",
                  [&](Engine& en) {
                    made = &en.create_object("Thing").add<T>();
                    obj = &made->object();
                  },
                  {}});
    e->start_scene(0);
    return *made;
  }
};

}  // namespace

TEST_F(Scene, WaitSecondsResumesOnTheFirstFrameAtOrAfterTheTime) {
  struct Case {
    double dt;
    float seconds;
    int frames_until_resume;  // counted from the frame the wait began
  };
  // With 0.4 s frames, three give 1.2 s and four give 1.6 s, so a 1.5 s wait ends on the fourth.
  // With 0.5 s frames the third hits 1.5 s exactly, which counts. A wait of zero still gives up
  // one frame.
  for (const Case c : {Case{1.0 / 60, 1.5f, 90}, Case{0.4, 1.5f, 4}, Case{0.5, 1.5f, 3}, Case{0.1, 0.f, 1}}) {
    SCOPED_TRACE(testing::Message() << "dt " << c.dt << " wait " << c.seconds);
    TempDir d;
    Engine en(options_in(d));
    Waiter* w = nullptr;
    en.add_scene({"T",
                  [&](Engine& x) {
                    w = &x.create_object("W").add<Waiter>();
                    w->seconds = c.seconds;
                  },
                  {}});
    en.start_scene(0);
    en.step(c.dt);  // first frame: the wait begins
    ASSERT_EQ(w->at.size(), 1u);
    for (int i = 1; i < c.frames_until_resume; ++i) {
      en.step(c.dt);
      ASSERT_EQ(w->at.size(), 1u) << "resumed early, at frame " << i;
    }
    en.step(c.dt);
    ASSERT_EQ(w->at.size(), 2u);
    // The small tolerance absorbs rounding in the summed frame times.
    EXPECT_GE(w->at[1] - w->at[0], c.seconds - 1e-6);
  }
}

TEST_F(Scene, RoutinesStopWithTheirComponentOrObject) {
  struct Looper : Component {
    int ticks = 0;
    void first_frame() override { start(loop()); }
    Routine loop() {
      for (;;) {
        ++ticks;
        co_await next_frame();
      }
    }
  };
  auto& l = open<Looper>();
  frames(*e, 3);
  EXPECT_EQ(l.ticks, 3);
  obj->set_active(false);
  frames(*e, 3);
  EXPECT_EQ(l.ticks, 3) << "a switched-off object's routines go on";
  // Switching the object off ends the routine for good instead of pausing it, which is why the
  // test starts a new one below.
  EXPECT_EQ(l.running_routines(), 0u);

  obj->set_active(true);
  l.start(l.loop());
  frames(*e, 2);
  // start runs the body at once up to its first co_await, giving tick 4; the two frames add 5 and
  // 6.
  EXPECT_EQ(l.ticks, 6);
  // A routine's own frame is freed at the end of the frame: nothing runs after that.
  obj->destroy();
  e->step(1.0 / 60);
  EXPECT_EQ(e->find("Thing"), nullptr);
}

TEST_F(Scene, RoutinesWaitForFramesConditionsChildrenAndEndOfFrame) {
  struct Steps : Component {
    std::vector<std::string> log;
    bool flag = false;
    void first_frame() override { start(main()); }
    void every_frame() override { log.push_back("update"); }
    void after_every_frame() override { log.push_back("late"); }
    Routine child() {
      log.push_back("child");
      co_await wait_frames(2);
      log.push_back("child done");
    }
    Routine main() {
      co_await until([this] { return flag; });
      log.push_back("flag");
      co_await child();
      log.push_back("after child");
      co_await end_of_frame();
      log.push_back("end of frame");
    }
  };
  auto& s = open<Steps>();
  frames(*e, 2);
  EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "flag"), 0);
  s.flag = true;
  s.log.clear();
  frames(*e, 4);
  // Conditions are tested between the update and late hooks, and the child begins in the same
  // frame as the flag. Its two-frame wait ends in the third frame, while main resumes only in the
  // fourth. The end-of-frame step then follows that frame's late hook.
  const std::vector<std::string> want = {"update",      "flag",   "child",       "late", "update",
                                         "late",        "update", "child done",  "late", "update",
                                         "after child", "late",   "end of frame"};
  EXPECT_EQ(s.log, want);
}

TEST_F(Scene, InvokeCallsByNameAndCanBeCancelled) {
  struct Inv : Component {};
  auto& c = open<Inv>();
  int a = 0, b = 0;
  c.invoke("A", 0.5f, [&] { ++a; });
  c.invoke("B", 0.5f, [&] { ++b; });
  EXPECT_TRUE(c.is_invoking("A"));
  c.cancel_invoke("B");
  EXPECT_FALSE(c.is_invoking("B"));
  // Half a second is 30 frames of 1/60 s: nothing fires after 29, and the next one calls A.
  frames(*e, 29);
  EXPECT_EQ(a, 0);
  frames(*e, 1);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  EXPECT_FALSE(c.is_invoking("A"));
}

TEST_F(Scene, AStopRequestedByTheRunningRoutineItselfIsSafe) {
  struct SelfStop : Component {
    int after = 0;
    void first_frame() override { start(run()); }
    Routine run() {
      co_await next_frame();
      // The routine is still executing when it asks to be stopped, so it runs on to the next
      // co_await and is never resumed from there.
      stop_all_routines();
      co_await next_frame();
      ++after;
    }
  };
  auto& s = open<SelfStop>();
  frames(*e, 4);
  EXPECT_EQ(s.after, 0);
  EXPECT_EQ(s.running_routines(), 0u);
}

TEST_F(Scene, RoutinesAwaitBackgroundLoadsAndNamedWaitsThatHoldState) {
  struct Loader : Component {
    std::vector<bool> got;
    void first_frame() override { start(run()); }
    Routine run() {
      for (int i = 0; i < 3; ++i) {
        // Nothing here puts a picture under this name, yet the request must still finish and let
        // the routine go on.
        auto request = engine().resources().load_sprite_async("Nothing/Here");
        co_await request;
        got.push_back(request->done());
        auto counter = std::make_shared<int>(0);
        // The condition holds on its second check. The lambda's copy of the shared pointer keeps
        // the counter alive while the routine is suspended.
        auto w = until([counter] { return ++*counter >= 2; });  // named: it holds a shared state
        co_await std::move(w);
      }
    }
  };
  auto& l = open<Loader>();
  frames(*e, 12);
  EXPECT_EQ(l.got, (std::vector<bool>{true, true, true}));
}
