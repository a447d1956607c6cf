// The program from start to end on the headless backend.
#include "shell/program.h"
#include "tests/menu_world.h"

class ProgramTest : public MenuWorldTest {};

TEST_F(ProgramTest, WithoutTheDriverFileItSaysSoAndEnds) {
  CloseGraph();
  std::filesystem::remove(dir / "egavga.bgi");
  EXPECT_EQ(Run(RunProgram), -1);
  EXPECT_EQ(backend.output, "Файл  EGAVGA.BGI  не найден\n");
  EXPECT_FALSE(backend.displayOpen);
  EXPECT_EQ(backend.framesPresented, 0);
}

TEST_F(ProgramTest, EndsThroughTheGoodbyeScreen) {
  CloseGraph();
  backend.Script(key::kEnter);  // past the title picture
  backend.Script(key::kEsc);    // to item 9
  backend.Script(key::kEnter);
  EXPECT_EQ(Run(RunProgram), -1);
  EXPECT_FALSE(backend.displayOpen);
  EXPECT_EQ(backend.output.rfind("До свидания!\n", 0), 0u);
  EXPECT_EQ(std::count(backend.output.begin(), backend.output.end(), '\n'), 3);
}

TEST_F(ProgramTest, AMissingMainPictureIsARunTimeError) {
  CloseGraph();
  std::filesystem::remove(dir / "MainPic");
  backend.Script(key::kEnter);
  EXPECT_EQ(Run(RunProgram), 2);
  EXPECT_EQ(backend.errors, "Runtime error 2: MainPic: file not found\n");
  EXPECT_FALSE(backend.displayOpen);
}
