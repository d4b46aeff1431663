/*
 * Checks the order in which scenes, objects and components come to life and go away, and how
 * objects are found, moved and kept between scenes. Hooks components and the scene-loaded callback
 * write into one log, so their relative order can be compared directly. The fixture points a
 * global journal at that log before it creates the engine. Tests often clear the log after the
 * setup steps so that only the action under test is left in it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "support/TestEngine.h"

using namespace eng;
using namespace testing_support;

namespace {

// Points at the running test's log and is null between tests; note() writes nothing while it is
// null.
std::vector<std::string>* journal = nullptr;

// Writes every hook into the journal with its object's name.
class Hooks : public Component {
 public:
  // Taken by the first component created while it is empty. Publishing it also ties it to that
  // component's life: it is cleared when the component is destroyed, so a later one can take over.
  static inline Hooks* instance = nullptr;
  void created() override {
    note("created");
    if (!instance) publish(instance);
  }
  void first_frame() override { note("first"); }
  void every_frame() override {
    // Only the first update is written down. Otherwise each frame would add a line, and the checks
    // that no line appears twice would fail.
    if (!updated_) note("update");
    updated_ = true;
  }
  void enabled_changed(bool on) override { note(on ? "enable" : "disable"); }
  void destroyed() override { note("destroyed"); }
  void note(const std::string& what) {
    if (journal) journal->push_back(object().name() + " " + what);
  }

 private:
  bool updated_ = false;
};

struct Scenes : ::testing::Test {
  TempDir dir;
  std::vector<std::string> log;
  std::unique_ptr<Engine> e;
  void SetUp() override {
    journal = &log;
    e = std::make_unique<Engine>(options_in(dir));
    // This becomes scene 0 and the next one scene 1; the tests start them by these numbers.
    e->add_scene({"Hub",
                  [](Engine& en) {
                    Object& a = en.create_object("A");
                    a.add<Hooks>();
                    a.add_child("A1").add<Hooks>();
                    en.create_object("B").add<Hooks>();
                    Object& off = en.create_object("Off");
                    // Switched off before its component is added, so none of that component's
                    // hooks run until the object is switched on.
                    off.set_active(false);
                    off.add<Hooks>();
                  },
                  {}});
    // The last function lists what to preload. No picture is provided under this name, which lets
    // a test see how a failed preload is reported.
    e->add_scene({"Next", [](Engine& en) { en.create_object("N").add<Hooks>(); },
                  [](Engine&) { return std::vector<std::string>{"Missing/Picture"}; }});
    e->add_scene_loaded([this](int index) { log.push_back("loaded " + std::to_string(index)); });
  }
  void TearDown() override {
    // The engine goes first, so that any hooks run by its destruction still find a valid journal.
    e.reset();
    journal = nullptr;
  }
};

}  // namespace

TEST_F(Scenes, HooksRunInBuilderOrderAndTheLoadedEventComesBeforeTheFirstFrame) {
  e->start_scene(0);
  e->step(1.0 / 60);
  // Each object is created and enabled before the next one is touched. The first-frame hooks then
  // run for all objects before any update does.
  const std::vector<std::string> want = {"A created", "A enable",  "A1 created", "A1 enable", "B created",
                                         "B enable",  "loaded 0",  "A first",    "A1 first",  "B first",
                                         "A update",  "A1 update", "B update"};
  EXPECT_EQ(log, want) << "an inactive object is not created until it is first active";
  log.clear();
  e->find_any("Off")->set_active(true);
  // Switching the object on runs both hooks inside set_active, without a step.
  EXPECT_EQ(log, (std::vector<std::string>{"Off created", "Off enable"}));
}

TEST_F(Scenes, BackgroundLoadHoldsAtPointNineUntilAllowed) {
  e->start_scene(0);
  auto load = e->load_scene_async(1);
  load->allow_activation = false;
  // The preload decodes on the worker thread; frames go on meanwhile.
  for (int i = 0; i < 1000 && load->progress < 0.9f; ++i) {
    e->step(1.0 / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Further frames must not push the load past 0.9 while activation is held back.
  frames(*e, 5);
  EXPECT_FLOAT_EQ(load->progress, 0.9f);
  EXPECT_FALSE(load->done);
  EXPECT_EQ(e->active_scene_index(), 0);
  log.clear();
  load->allow_activation = true;
  e->step(1.0 / 60);
  EXPECT_TRUE(load->done);
  EXPECT_EQ(e->active_scene_name(), "Next");
  // The old scene leaves before the new one is created; the loaded event precedes its first frame.
  const auto at = [&](const std::string& s) { return std::find(log.begin(), log.end(), s) - log.begin(); };
  EXPECT_LT(at("A destroyed"), at("N created"));
  EXPECT_LT(at("N created"), at("loaded 1"));
  EXPECT_LT(at("loaded 1"), at("N first"));
  EXPECT_TRUE(e->log().contains("Missing/Picture")) << "a preload that fails is named in the log";
}

TEST_F(Scenes, KeptObjectsSurviveLoadsAndInstancesClearWhenDestroyed) {
  e->start_scene(0);
  Object* a = e->find("A");
  ASSERT_NE(a, nullptr);
  // A is built first, so its component took the instance; B found it occupied.
  EXPECT_EQ(Hooks::instance, a->get<Hooks>());
  e->keep_across_loads(*e->find("B"));
  e->load_scene(1);
  e->step(1.0 / 60);
  // The pointer a may no longer be used after the step, so the objects are looked up again by
  // name.
  EXPECT_EQ(e->find("A"), nullptr);
  EXPECT_NE(e->find("B"), nullptr);
  EXPECT_NE(e->find("N"), nullptr);
  // The destroyed component's instance was cleared, so the new scene's took its place.
  EXPECT_EQ(Hooks::instance, e->find("N")->get<Hooks>());
}

TEST_F(Scenes, FindSkipsInactiveAndDestroyedObjectsAndFollowsPaths) {
  e->start_scene(0);
  EXPECT_EQ(e->find("Off"), nullptr);
  EXPECT_NE(e->find_any("Off"), nullptr);
  EXPECT_NE(e->find("A1"), nullptr);
  EXPECT_NE(e->find("A/A1"), nullptr);
  // A path must match the real parent: A1 exists, but not under B.
  EXPECT_EQ(e->find("B/A1"), nullptr);
  e->find("A")->set_active(false);
  EXPECT_EQ(e->find("A1"), nullptr) << "a child of an inactive parent is inactive";
  EXPECT_EQ(e->find("A"), nullptr);
  // find no longer sees A once it is inactive, so switching it back on takes find_any.
  e->find_any("A")->set_active(true);
  e->find("A1")->destroy();
  EXPECT_EQ(e->find("A1"), nullptr) << "destroyed objects are gone for find at once";
  // Cleared after destroy() so that the line found below must come from the step: the object
  // vanishes for find at once, but its destroyed hook runs later.
  log.clear();
  e->step(1.0 / 60);
  EXPECT_NE(std::find(log.begin(), log.end(), "A1 destroyed"), log.end());
}

TEST_F(Scenes, TemplatesBuildWholeTreesThenWakeThem) {
  e->start_scene(0);
  log.clear();
  Template t{"Group", [](Object& root) {
               root.add<Hooks>();
               root.add_child("Inner").add<Hooks>();
             }};
  Object& made = e->instantiate(t);
  EXPECT_EQ(made.name(), "Group(Clone)");
  // No step has run, so instantiate itself has woken the whole tree, parent before child.
  EXPECT_EQ(log,
            (std::vector<std::string>{"Group(Clone) created", "Group(Clone) enable", "Inner created", "Inner enable"}));
  EXPECT_EQ(e->find("Group(Clone)/Inner"), made.find_child("Inner"));
}

TEST_F(Scenes, ReparentingKeepsTheWorldPlace) {
  e->start_scene(0);
  Object& a = *e->find("A");
  Object& b = *e->find("B");
  a.set_local_position({10, 20, 0});
  a.set_local_scale({2, 2, 1});
  a.set_local_rotation(90);
  b.set_local_position({3, 4, 0});
  // Keeping b at (3, 4) means giving it a new local position. Its offset from a, (-7, -16), is
  // turned back by a quarter and halved by the scale, which leaves 8 and 3.5 as the sizes of its
  // local coordinates.
  b.set_parent(&a);
  const Vec3 p = b.position();
  EXPECT_NEAR(p.x, 3, 1e-4);
  EXPECT_NEAR(p.y, 4, 1e-4);
  EXPECT_EQ(b.parent(), &a);
  b.set_parent(nullptr);
  EXPECT_NEAR(b.position().x, 3, 1e-4);
  EXPECT_NEAR(b.position().y, 4, 1e-4);
}

namespace {

// Runs an action from its created hook, after the object's other components were created.
class OnCreated : public Component {
 public:
  explicit OnCreated(std::function<void(Object&)> act) : act_(std::move(act)) {}
  void created() override { act_(object()); }

 private:
  std::function<void(Object&)> act_;
};

// Needs an object with a parent and a name that exists among that parent's children, since both
// pointers are dereferenced.
Object& sibling(Object& o, const char* name) { return *o.parent()->find_child(name); }

}  // namespace

// "P" holds M, S1 and S2; M's created hook moves, reorders or destroys objects while the walk
// that wakes P's children is under way. Whether the scene starts with P on, or P is switched on
// later, every object still in play is created and enabled exactly once.
TEST_F(Scenes, ACreatedHookThatMovesObjectsMakesNoSiblingMissItsHooks) {
  struct Case {
    const char* what;
    std::function<void(Object& m)> act;
    std::vector<std::string> woken;  // each created and enabled exactly once
    std::vector<std::string> never;  // no hook at all
    // Name of the scene expected to be active after the step; only the case that opens another
    // scene overrides it.
    const char* scene_after = "Walk";
  };
  // A destroyed sibling must get no hooks at all. Opening scene 1 in mid-walk must likewise leave
  // S1 and S2 unwoken while that scene's N comes up as usual.
  const std::vector<Case> cases = {
      {"moves itself to the end", [](Object& m) { m.set_as_last_sibling(); }, {"M", "S1", "S2"}, {}},
      {"moves a later sibling to the front",
       [](Object& m) { sibling(m, "S2").set_sibling_index(0); },
       {"M", "S1", "S2"},
       {}},
      {"moves itself under a later sibling", [](Object& m) { m.set_parent(&sibling(m, "S2")); }, {"M", "S1", "S2"}, {}},
      {"moves a later sibling under an object already awake",
       [](Object& m) { sibling(m, "S1").set_parent(m.engine().find("Q")); },
       {"M", "S1", "S2"},
       {}},
      {"destroys a later sibling", [](Object& m) { sibling(m, "S1").destroy(); }, {"M", "S2"}, {"S1"}},
      {"opens another scene", [](Object& m) { m.engine().start_scene(1); }, {"N"}, {"S1", "S2"}, "Next"},
  };
  const int empty = e->add_scene({"Empty", [](Engine&) {}, {}});
  for (const bool switched_on_later : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (switched_on_later ? ", P switched on later" : ", P on at the start"));
      // Each case registers a fresh scene and starts it by the returned index, so the repeated
      // name does no harm. The builder holds its own copy of the action.
      const int walk = e->add_scene({"Walk",
                                     [act = c.act, switched_on_later](Engine& en) {
                                       en.create_object("Q").add<Hooks>();
                                       Object& p = en.create_object("P");
                                       p.add<Hooks>();
                                       Object& m = p.add_child("M");
                                       m.add<Hooks>();
                                       // Added after Hooks, so M's own creation is in the log
                                       // before the action disturbs the tree.
                                       m.add<OnCreated>(act);
                                       p.add_child("S1").add<Hooks>();
                                       p.add_child("S2").add<Hooks>();
                                       // Switched off only after the children are in place, so
                                       // that waking P later has the whole group to walk.
                                       if (switched_on_later) p.set_active(false);
                                     },
                                     {}});
      e->start_scene(empty);  // the last case's objects leave before this one's journal starts
      log.clear();
      e->start_scene(walk);
      if (switched_on_later) {
        // Drops what the start itself logged, such as Q's hooks, and leaves only what waking P
        // causes.
        log.clear();
        e->find_any("P")->set_active(true);
      }
      e->step(1.0 / 60);
      EXPECT_EQ(e->active_scene_name(), c.scene_after);
      const auto count = [&](const std::string& line) { return std::count(log.begin(), log.end(), line); };
      for (const std::string& name : c.woken) {
        EXPECT_EQ(count(name + " created"), 1) << name;
        EXPECT_EQ(count(name + " enable"), 1) << name;
      }
      for (const std::string& name : c.never)
        for (const char* hook : {" created", " enable", " first"}) EXPECT_EQ(count(name + hook), 0) << name << hook;
      // This also covers objects in neither list, such as P and Q: no hook of theirs may run twice
      // either.
      for (const std::string& line : log) EXPECT_EQ(count(line), 1) << "ran twice: " << line;
    }
  }
}
