// Where the program runs: the current directory, --world, or in play mode
// without a world here the user's own, made once from the demo world.
#include "shell/world_choice.h"

#include "platform/cp866.h"
#include "platform/files/files.h"
#include "tests/headless_fixture.h"
#include "world/world_writer.h"

namespace {
namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a missing file shows as a difference
// in the comparison and not as an error here.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file below dir with its contents, by relative path.
std::map<std::string, std::string> Tree(const fs::path& dir) {
  std::map<std::string, std::string> files;
  // Directories are entered too, as "<dir>", so a copy that lost an empty directory still differs.
  // The map sorts by path, so the order in which the file system lists entries does not matter.
  for (const auto& entry : fs::recursive_directory_iterator(dir))
    files[fs::relative(entry.path(), dir).string()] = entry.is_regular_file() ? ReadText(entry.path()) : "<dir>";
  return files;
}

// SetUp builds a start directory without a world and a demo world apart from it, both below dir,
// and enters the start directory. The tests then pass places to EnterWorld and look at its result,
// the current directory and what was made below dir / "home".
class WorldChoiceTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    here = dir / "here";
    demo = dir / "usr" / "share" / "macrogame";
    fs::create_directories(here);
    WriteWorld(demo);
    SetCurrentDirectory(here.string());
    // The user's data directory does not exist yet, as on a new account.
    places = {.userWorld = (dir / "home" / ".local" / "share" / "macrogame").string(),
              .demoWorlds = {(dir / "not-installed").string(), demo.string()}};
  }

  ProgramOptions Play() const { return {.play = true}; }

  fs::path here, demo;
  // The first demo world listed does not exist, so a test that ends with a copy also shows that
  // the search goes on to the second.
  WorldPlaces places;
};
}  // namespace

TEST_F(WorldChoiceTest, WithoutPlayModeTheProgramStaysWhereItWasStartedWorldOrNot) {
  const WorldChoice choice = EnterWorld({}, places);
  EXPECT_EQ(choice.exitCode, 0);
  EXPECT_EQ(choice.message, "");
  EXPECT_EQ(CurrentDirectory(), here.string());
  EXPECT_FALSE(fs::exists(dir / "home"));
}

// A world in the current directory comes before the user's own: nothing may be made below dir /
// "home", although places would allow it.
TEST_F(WorldChoiceTest, PlayModeTakesTheWorldOfTheCurrentDirectory) {
  WriteWorld(here);
  const WorldChoice choice = EnterWorld(Play(), places);
  EXPECT_EQ(choice.exitCode, 0);
  EXPECT_EQ(choice.message, "");
  EXPECT_EQ(CurrentDirectory(), here.string());
  EXPECT_FALSE(fs::exists(dir / "home"));
}

TEST_F(WorldChoiceTest, PlayModeMakesTheUsersWorldFromTheDemoWorldOnceAndSaysSo) {
  const WorldChoice first = EnterWorld(Play(), places);
  EXPECT_EQ(first.exitCode, 0);
  EXPECT_EQ(first.message, "macrogame: made your world in " + places.userWorld + " from the demo world " +
                               demo.string() + "\n");
  // The notice is expected in code page 866, path included, while the message above is compared as
  // it stands.
  EXPECT_EQ(first.notice, Utf8ToCp866("ВАШ МИР СДЕЛАН ИЗ ДЕМО-МИРА:\n" + places.userWorld));
  EXPECT_EQ(CurrentDirectory(), places.userWorld);
  EXPECT_EQ(Tree(places.userWorld), Tree(demo));
  // Nothing of the copy is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(places.userWorld).parent_path()), {}), 1);

  // The next start plays on in it, as the game left it.
  { std::ofstream(fs::path(places.userWorld) / "Pl.dat", std::ios::binary) << "played"; }
  // The first call left the process in the user's world. Without going back, the second would find
  // a world in the current directory and never have to look for the user's.
  SetCurrentDirectory(here.string());
  const WorldChoice next = EnterWorld(Play(), places);
  EXPECT_EQ(next.exitCode, 0);
  EXPECT_EQ(next.message, "");
  EXPECT_EQ(CurrentDirectory(), places.userWorld);
  // A second copy would have put the demo world's bytes back over this marker.
  EXPECT_EQ(ReadText(fs::path(places.userWorld) / "Pl.dat"), "played");
}

TEST_F(WorldChoiceTest, PlayModeWithoutAWorldToTakeOrMakeEndsWithALine) {
  struct Case {
    const char* what;
    std::function<void(WorldPlaces&)> prepare;
    const char* message;  // after "macrogame: " and the user's world
  };
  const Case cases[] = {
      {"a directory of that name that is no world",
       [](WorldPlaces& p) { fs::create_directories(fs::path(p.userWorld) / "mine"); },
       " holds no world (no egavga.bgi); move it away to have the demo world copied there\n"},
      {"no demo world", [](WorldPlaces& p) { p.demoWorlds.pop_back(); },
       "no world here, and no demo world installed to make yours from\n"},
      {"no home directory", [](WorldPlaces& p) { p.userWorld.clear(); },
       "no world here, and no home directory (HOME, XDG_DATA_HOME) for yours\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorldPlaces p = places;
    // The first case creates a directory below home, which must not be there for the cases after
    // it.
    fs::remove_all(dir / "home");
    c.prepare(p);
    // A message that begins with a space continues the path of the user's world, as in "macrogame:
    // PATH holds no world"; the others follow the prefix directly.
    const std::string expected = std::string("macrogame: ") + (c.message[0] == ' ' ? p.userWorld : "") + c.message;
    const WorldChoice choice = EnterWorld(Play(), p);
    EXPECT_EQ(choice.exitCode, 1);
    EXPECT_EQ(choice.message, expected);
    EXPECT_EQ(CurrentDirectory(), here.string());
    // The path comes from places and not from p, because the last case has emptied p.userWorld.
    EXPECT_FALSE(fs::exists(fs::path(places.userWorld) / "egavga.bgi"));
  }
}

TEST_F(WorldChoiceTest, TheWorldOptionRunsInThatDirectoryWithOrWithoutPlayMode) {
  for (const bool play : {false, true}) {
    // The first pass ends inside the demo world, so each pass has to start again from here.
    SetCurrentDirectory(here.string());
    const WorldChoice choice = EnterWorld({.play = play, .world = demo.string()}, places);
    EXPECT_EQ(choice.exitCode, 0);
    EXPECT_EQ(CurrentDirectory(), demo.string());
  }
  SetCurrentDirectory(here.string());
  const WorldChoice missing = EnterWorld({.world = (dir / "missing").string()}, places);
  // A --world directory that cannot be entered gives 2, unlike the 1 of play mode without a world,
  // and leaves the current directory as it was.
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_EQ(missing.message, "macrogame: --world " + (dir / "missing").string() + ": no directory to enter\n");
  EXPECT_EQ(CurrentDirectory(), here.string());
  EXPECT_FALSE(fs::exists(dir / "home"));
}
