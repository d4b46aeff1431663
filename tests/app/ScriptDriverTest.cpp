/*
 * Runs headless scripts against a small hand-built scene and checks exit status, error text,
 * clicks, frame counts and pointer state. The Script fixture builds the scene; its play() parses a
 * text and, only if that succeeds, runs it on the same engine the tests inspect. Listeners append
 * to clicks and picks, so a test sees what the scene itself heard and not just what the driver
 * reported. Other tests compare the README's command list with the driver's table, and run the
 * whole program's demo in a temporary folder to see that the save files are untouched.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "app/Run.h"
#include "app/ScriptDriver.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Dropdown.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Graphic.h"
#include "platform/Mask.h"
#include "platform/Slider.h"
#include "platform/Toggle.h"
#include "scenes/table.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

using namespace eng;
using namespace testing_support;

namespace {

// A 720 x 1280 screen: a button in the middle, one above the screen, and a masked strip
// with a button inside and one beside it.
struct Script : ::testing::Test {
  // Declaration order matters: the engine's options are made from dir, and the driver holds the
  // engine, so each must come after the one it uses. Destruction runs the other way, the driver
  // before the engine and the engine before the folder.
  TempDir dir;
  Engine e{options_in(dir)};
  // The driver gets its frames from this callback at 1/60 second each, so 0.25 seconds in a script
  // is 15 frames, and e.frame() shows how many a script ran.
  app::ScriptDriver driver{e, [this] { e.step(1.0 / 60); }, {}};
  // Button names in the order their listeners fired. Each test gets a new fixture, so this starts
  // empty.
  std::vector<std::string> clicks;
  std::vector<int> picks;

  // The position is relative to the parent, not the screen: BesideStrip at x 300 in the 400 wide
  // Strip has its centre 100 past the strip's right edge at 200, so the mask hides it. The name is
  // captured by value because the listener outlives this call.
  Object& button(Object& parent, const std::string& name, Vec2 pos, Vec2 size) {
    Object& o = parent.add_child(name);
    o.rect().size_delta = size;
    o.set_local_position({pos.x, pos.y, 0});
    o.add<Image>();
    o.add<Button>().add_listener([this, name] { clicks.push_back(name); });
    return o;
  }

  void SetUp() override {
    e.add_scene({"T",
                 [this](Engine& en) {
                   en.create_object("Main Camera").add<Camera>();
                   Object& c = en.create_object("Canvas");
                   c.add<Canvas>();
                   c.add<InputReceiver>();
                   button(c, "Middle", {0, 0}, {100, 100});
                   // Positions count from the parent's centre with y upwards. The top edge is at
                   // 640, so the centre is 60 above it, and with half a height of 30 the whole
                   // button stays off the screen.
                   button(c, "AboveTop", {0, 700}, {60, 60});
                   Object& strip = c.add_child("Strip");
                   strip.rect().size_delta = {400, 100};
                   strip.set_local_position({0, -300, 0});
                   strip.add<Mask>();
                   button(strip, "InStrip", {0, 0}, {80, 60});
                   button(strip, "BesideStrip", {300, 0}, {80, 60});
                   Dropdown& list = Dropdown::create(c, "List", {200, 60});
                   list.object().set_local_position({0, 200, 0});
                   // Options are numbered from 0, so "b" is option 2 and a script asking for 3 is
                   // out of range.
                   list.set_options({"Pick", "a", "b"});
                   list.add_listener([this](int v) { picks.push_back(v); });
                   Slider::create(c, "Volume", {300, 40}).object().set_local_position({0, 400, 0});
                   Object& t = c.add_child("Switch");
                   t.add<Image>();
                   t.add<Toggle>();
                 },
                 {}});
    e.start_scene(0);
    // One frame runs before the test body, so a script starts on a scene that has already been
    // stepped.
    e.step(1.0 / 60);
  }

  // Runs a script; its exit status, and what it wrote to stderr in `err`.
  int play(const std::string& text, std::string& err) {
    std::vector<app::ScriptDriver::Command> commands;
    // Status 2 is this helper's own mark for a text that did not parse: nothing has run, and err
    // holds the parser's message. A command refused while running gives 1 in the tests below.
    if (!driver.parse("t", text, commands, err)) return 2;
    ::testing::internal::CaptureStderr();
    const int rc = driver.run("t", commands);
    // The captured text replaces err even when it is empty, so one err can serve several calls
    // without keeping an old message.
    err = ::testing::internal::GetCapturedStderr();
    return rc;
  }
};

// The list in the README's "Headless scripts" section, on one line: from "comment): " to the
// end of its sentence.
std::string readme_command_list() {
  std::string readme, error;
  // Failures come back as text and not as an assertion: the caller compares the result with the
  // table, so the reason shows in the mismatch.
  if (!read_whole_file(WEDDING_TEST_SOURCE_DIR "/../README.md", readme, &error)) return "cannot read: " + error;
  const size_t section = readme.find("## Headless scripts");
  const std::string lead = "comment): ";
  const size_t from = readme.find(lead, section);
  // A search that starts at npos gives npos again, so the three results can be checked together
  // afterwards.
  const size_t to = readme.find("`.", from);
  if (section == std::string::npos || from == std::string::npos || to == std::string::npos) return "no list found";
  // The + 1 keeps the closing backtick and leaves out the full stop after it.
  std::string list = readme.substr(from + lead.size(), to + 1 - from - lead.size());
  // The README may wrap the list over several lines; the driver's list has spaces there.
  std::replace(list.begin(), list.end(), '\n', ' ');
  return list;
}

}  // namespace

// The comparison is exact, so order, spacing and punctuation count as much as the commands: a
// change to the driver's table needs the same change in the README.
TEST(ScriptCommands, TheReadmeListsExactlyTheCommandTable) {
  EXPECT_EQ(readme_command_list(), app::ScriptDriver::command_list())
      << "the README's list of script commands is written from the driver's table; it should read:\n"
      << app::ScriptDriver::command_list();
}

// Only the parser runs here, so names such as X, F and K need not exist, and quit or kill ends
// nothing.
TEST_F(Script, EveryFormInTheTableParses) {
  const char* lines[] = {
      "frames 3",
      "wait 0.5",
      "tap Middle",
      "down Middle",
      "down 10 20",
      "move 10 20",
      "up",
      "drag Middle 1 2",
      "drag Middle 1 2 0.5",
      "select List 2",
      "drag Middle InStrip",
      "drag Middle InStrip 0.5",
      "key back",
      "pause",
      "resume",
      "quit",
      "kill",
      "screenshot a.png",
      "print Middle",
      "expect scene 0",
      "expect scene T",
      "expect active Middle",
      "expect inactive X",
      "expect interactable Middle",
      "expect not-interactable Middle",
      "expect text Middle \"1\"",
      "expect file F",
      "expect nofile F",
      "expect line F 1 \"x\"",
      "expect pref K -3",
      "expect nopref K",
      "expect value Middle 0.5",
      "expect log \"x\"",
  };
  std::string text;
  for (const char* l : lines) text += std::string(l) + "\n";
  std::vector<app::ScriptDriver::Command> commands;
  std::string error;
  ASSERT_TRUE(driver.parse("t", text, commands, error)) << error;
  // Each line must give one command, so a line dropped without an error fails too.
  EXPECT_EQ(commands.size(), std::size(lines));
}

TEST_F(Script, AMalformedLineIsRefusedWithItsLineAndWhy) {
  struct Case {
    const char* line;
    const char* error;
  };
  // The word after the name decides which form of drag is reported: "drag Middle 1" is held to
  // NAME X Y [S], "drag Middle InStrip soon" to NAME TARGET [S]. Range counts as well as spelling:
  // 3000000000 does not fit a 32-bit int, 1e39 is above the largest float (about 3.4e38), and nan
  // is refused even though it reads as a number.
  const Case cases[] = {
      {"jump 3", "t:2: unknown command \"jump\""},
      {"expect", "t:2: unknown expectation \"\""},
      {"expect colour Middle", "t:2: unknown expectation \"colour\""},
      {"tap", "t:2: expected \"tap NAME\""},
      {"tap A B", "t:2: expected \"tap NAME\""},
      {"up now", "t:2: expected \"up\""},
      {"down 1 2 3", "t:2: expected \"down NAME | down X Y\""},
      {"drag Middle", "t:2: expected \"drag NAME X Y [S] | drag NAME TARGET [S]\""},
      {"drag Middle 1", "t:2: drag wants NAME X Y [S] in \"drag Middle 1\""},
      {"drag Middle InStrip soon", "t:2: drag wants NAME TARGET [S] in \"drag Middle InStrip soon\""},
      {"drag Middle InStrip 1 2", "t:2: drag wants NAME TARGET [S] in \"drag Middle InStrip 1 2\""},
      {"expect inactive", "t:2: expected \"expect inactive NAME\""},
      {"expect not-interactable A B", "t:2: expected \"expect not-interactable NAME\""},
      {"expect nofile", "t:2: expected \"expect nofile NAME\""},
      {"expect text Middle", "t:2: expected \"expect text NAME \"TEXT\"\""},
      {"frames -1", "t:2: a frame count must be a whole number in \"frames -1\""},
      {"frames 1.5", "t:2: a frame count must be a whole number in \"frames 1.5\""},
      {"wait soon", "t:2: a wait must be seconds in \"wait soon\""},
      {"move 1 y", "t:2: move wants X Y in \"move 1 y\""},
      {"down 1 y", "t:2: down wants X Y in \"down 1 y\""},
      {"drag Middle 1 2 fast", "t:2: drag wants NAME X Y [S] in \"drag Middle 1 2 fast\""},
      {"key home", "t:2: a key is back, left, right, up, down, enter, space, escape, ctrl+z or shift in \"key home\""},
      {"keydown back",
       "t:2: a key is left, right, up, down, enter, space, escape, ctrl+z or shift in \"keydown back\""},
      {"pad start", "t:2: a pad button is a, b, x, y, up, down, left, right or shoulder in \"pad start\""},
      {"stick 2 0 1", "t:2: stick wants X Y from -1 to 1 and seconds in \"stick 2 0 1\""},
      {"stick 0 nan 1", "t:2: stick wants X Y from -1 to 1 and seconds in \"stick 0 nan 1\""},
      {"stick 0 1", "t:2: expected \"stick X Y SECONDS\""},
      {"expect line F 0 \"x\"", "t:2: a line number counts from 1 in \"expect line F 0 \"x\"\""},
      {"expect pref K 1.5", "t:2: a preference value is a whole number in \"expect pref K 1.5\""},
      {"print \"open", "t:2: a quoted text is not closed"},
      {"select List", "t:2: expected \"select NAME N\""},
      {"select List -1", "t:2: an option number is a whole number from 0 in \"select List -1\""},
      {"expect value Volume high", "t:2: a value is a number in \"expect value Volume high\""},
      // Numbers the command could not run with (they threw or overflowed once the script ran).
      {"frames 3000000000", "t:2: a frame count must be a whole number in \"frames 3000000000\""},
      {"wait 1e300", "t:2: a wait must be seconds in \"wait 1e300\""},
      {"wait inf", "t:2: a wait must be seconds in \"wait inf\""},
      {"move 1e39 0", "t:2: move wants X Y in \"move 1e39 0\""},
      {"down nan 5", "t:2: down wants X Y in \"down nan 5\""},
      {"drag Middle 1 2 1e30", "t:2: drag wants NAME X Y [S] in \"drag Middle 1 2 1e30\""},
      {"expect pref K 9999999999", "t:2: a preference value is a whole number in \"expect pref K 9999999999\""},
  };
  for (const Case& c : cases) {
    std::vector<app::ScriptDriver::Command> commands;
    std::string error;
    // The bad line sits between two good ones, so the reported number must be 2, and a valid first
    // line must not let the script through.
    EXPECT_FALSE(driver.parse("t", std::string("tap Middle\n") + c.line + "\nframes 1\n", commands, error)) << c.line;
    EXPECT_EQ(error, c.error);
  }
  EXPECT_TRUE(clicks.empty()) << "parsing runs nothing";
}

// A number too small for a float is near enough zero: the line runs (it once threw).
TEST_F(Script, ATinyCoordinateRunsAsZero) {
  // The smallest positive float is about 1.4e-45, so 1e-50 becomes 0 in x for the move and in y
  // for the press.
  std::string err;
  EXPECT_EQ(play("move 1e-50 640\ndown 360 1e-50\nup\n", err), 0) << err;
}

TEST_F(Script, APointerCommandRefusesAnObjectAPlayerCouldNotReachAndPressesNothing) {
  struct Case {
    const char* script;
    const char* failure;
  };
  // The messages count y from the top of the screen. Strip is 300 below the middle and BesideStrip
  // 300 right of it, giving 360 + 300 = 660 and 640 + 300 = 940; AboveTop gives 640 - 700 = -60.
  // The last case has a good start and a bad target, so the target must be checked before the
  // press.
  const Case cases[] = {
      {"tap BesideStrip",
       "t:1: tap BesideStrip\n  failed: \"BesideStrip\" cannot be tapped: its centre (660.0, 940.0) is clipped by the "
       "mask of \"Strip\"\n"},
      {"down BesideStrip", "failed: \"BesideStrip\" cannot be tapped"},
      {"drag BesideStrip 360 640", "failed: \"BesideStrip\" cannot be tapped"},
      {"tap AboveTop",
       "t:1: tap AboveTop\n  failed: \"AboveTop\" cannot be tapped: its centre (360.0, -60.0) is off the 720 x 1280 "
       "screen\n"},
      {"down AboveTop", "failed: \"AboveTop\" cannot be tapped"},
      {"drag AboveTop 360 640 0.1", "failed: \"AboveTop\" cannot be tapped"},
      {"drag Middle AboveTop", "failed: \"AboveTop\" cannot be tapped"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    std::string err;
    // Taken before the script, so that even a single frame spent on a refused command shows.
    const long long frame = e.frame();
    EXPECT_EQ(play(c.script, err), 1);
    EXPECT_NE(err.find(c.failure), std::string::npos) << err;
    EXPECT_FALSE(e.pointer_held());
    EXPECT_EQ(e.frame(), frame) << "no frame runs for a refused command";
  }
  EXPECT_TRUE(clicks.empty());

  std::string err;
  // The same strip that clips BesideStrip must still let InStrip be pressed, both by tap and by a
  // separate down and up.
  EXPECT_EQ(play("tap InStrip\ntap Middle\ndown InStrip\nup\n", err), 0) << err;
  // A drag to an object lets go over its centre, in as many frames as its seconds take.
  const long long before = e.frame();
  EXPECT_EQ(play("drag Middle InStrip 0.25\n", err), 0) << err;
  // 0.25 seconds at 60 frames a second is 15 moves, with one frame more at each end: 17 in all.
  EXPECT_EQ(e.frame() - before, 1 + 15 + 1) << "the press, 15 moves, the release";
  // The engine's pointer counts y from the bottom, so 940 from the top is 340 here.
  EXPECT_EQ(e.pointer_position(), (Vec2{360, 1280 - 940})) << "InStrip's centre, 300 pixels below the middle";
  // These are the three presses made before the drag. The drag adds none, since it was pressed on
  // Middle and released over InStrip.
  EXPECT_EQ(clicks, (std::vector<std::string>{"InStrip", "Middle", "InStrip"}));
}

TEST_F(Script, SelectPicksAnOptionAsAPlayerDoesAndValuesAreRead) {
  std::string err;
  EXPECT_EQ(play("select List 2\nexpect value List 2\nexpect value Volume 0\nexpect value Switch 0\n", err), 0) << err;
  EXPECT_EQ(picks, std::vector<int>{2}) << "the list's listeners heard the pick";
  // Set on the component directly, so the next script must read the slider's present value and not
  // one the driver remembers.
  e.find("Volume")->get<Slider>()->set_value(0.4f);
  EXPECT_EQ(play("expect value Volume 0.4\n", err), 0) << err;
  const struct {
    const char* script;
    const char* failure;
  } cases[] = {
      {"select List 3", "failed: \"List\" has 3 options (0 to 2)"},
      {"select Middle 1", "failed: \"Middle\" is not a drop-down list"},
      {"select Nothing 1", "failed: no active object \"Nothing\""},
      {"expect value Volume 0.5", "failed: the value is 0.400"},
      {"expect value Middle 1", "failed: \"Middle\" is not a slider, toggle or drop-down list"},
      {"expect value List 1", "failed: the value is 2.000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    EXPECT_EQ(play(c.script, err), 1);
    EXPECT_NE(err.find(c.failure), std::string::npos) << err;
  }
  // Still the single pick from the first script: a refused select must not reach the listeners.
  EXPECT_EQ(picks, std::vector<int>{2});
}

// Without a script the headless run plays its demo of the first road, in which a dress is
// picked and kept with "Done"; it neither pauses nor quits, so the player's files stay as they
// were (a save would write that dress, and the settings in four lines).
TEST(HeadlessDemo, LeavesThePlayersSaveFilesAsTheyWere) {
  TempDir dir;
  // Serves as the starting content, the expected content and the list of names allowed in the data
  // folder at the end.
  const std::map<std::string, std::string> files = {
      {"BrideDressup.txt", "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1\n"},
      {"BrideMakeup.txt", "-1,-1,-1,-1,-1,-1,-1,-1\n"},
      {"Nails.txt", "0,0,-1,0,0,-1\n"},
      {"Pers2.txt", "-1,-1,-1,-1,-1,-1,-1,-1\n"},
      {"Groom.txt", "-1,-1,-1,-1,-1,-1\n"},
      {"Ring.txt", "0\n0\n0\n0\n"},
      {"Settings.txt", "0\n0\n1\n1\n1\n1\n"},
  };
  for (const auto& [name, text] : files) write_text(dir / ("data/" + name), text);
  // argv points into these strings, so the vector must not grow or be changed once the pointers
  // are taken.
  std::vector<std::string> args = {"wedding",        "--headless",     "--seed",       "1",
                                   "--data-dir",     dir / "data",     "--prefs-dir",  dir / "prefs",
                                   "--pictures-dir", dir / "pictures", "--assets-dir", WEDDING_TEST_ASSETS_DIR};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  // A C program's argv ends with a null pointer that argc does not count, hence args.size() below.
  argv.push_back(nullptr);

  ::testing::internal::CaptureStdout();
  const int rc = app::run(static_cast<int>(args.size()), argv.data(),
                          [](Engine& e, const app::Options&) { game::setup_scenes(e); });
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(rc, 0) << out;
  // Proof that the demo really reached the dress-up scene; without it, unchanged files would say
  // nothing.
  const size_t dressup = out.find("scene 2 \"DressupMireasa\"");
  ASSERT_NE(dressup, std::string::npos) << out;
  // The search starts at the dress-up entry, so the hub shown before it does not count.
  EXPECT_NE(out.find("scene 0 \"Hub\"", dressup), std::string::npos) << "back on the hub after \"Done\":\n" << out;

  for (const auto& [name, text] : files) EXPECT_EQ(read_text(dir / ("data/" + name)), text) << name;
  // The loop above finds changed files; this one finds new ones.
  for (const auto& entry : std::filesystem::directory_iterator(dir / "data")) {
    const std::string name = entry.path().filename().string();
    // The log and the single-copy lock come with every run.
    EXPECT_TRUE(files.count(name) || name == "wedding.log" || name == "wedding.lock") << "the demo wrote " << name;
  }
}

namespace {

// Writes down the keys each frame saw go down, and the back key.
class KeyLog : public Component {
 public:
  // Keys that go down in the same frame are noted in the order of the list in every_frame(), not
  // in the order they were sent.
  std::vector<int> seen;
  int backs = 0;
  void every_frame() override {
    for (int k : {keys::Enter, keys::Space, keys::Escape, keys::Undo, keys::Left, keys::LeftShift})
      if (engine().key_pressed(k)) seen.push_back(k);
    // The bool adds 0 or 1, so this counts frames in which back was pressed.
    backs += engine().back_pressed();
  }
};

}  // namespace

// The keys reach the game as the window's keyboard sends them: Escape is the back key too,
// Ctrl+Z comes as Undo, a pad's A as Enter and its Y as Undo; keydown holds until keyup.
TEST_F(Script, KeysAndPadButtonsGoThroughTheEnginesInputAsTheWindowSendsThem) {
  auto& log = e.create_object("Keys").add<KeyLog>();
  std::string err;
  ASSERT_EQ(play("key ctrl+z\nkey escape\nkey space\npad a\npad y\npad b\nkeydown left\nframes 3\n", err), 0) << err;
  // Left appears once although it stays down through three more frames, because only the frame
  // where a key goes down counts. The pad's B adds no key here, only a back.
  EXPECT_EQ(log.seen, (std::vector<int>{keys::Undo, keys::Escape, keys::Space, keys::Enter, keys::Undo, keys::Left}));
  EXPECT_EQ(log.backs, 2) << "escape and the pad's B";
  // The script has ended with the key still down: the end of a run does not release it, and the
  // next script's keyup does.
  EXPECT_TRUE(e.key_held(keys::Left));
  ASSERT_EQ(play("keyup left\nkey shift\n", err), 0) << err;
  EXPECT_FALSE(e.key_held(keys::Left));
  EXPECT_FALSE(e.key_held(keys::LeftShift));
  EXPECT_EQ(log.seen.back(), keys::LeftShift);
}
