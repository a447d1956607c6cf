/*
 * Turns the command line into a ParsedOptions and builds the help text, both from the one table
 * kOptions. ParseOptions splits each argument into name and value, FindOption looks the name up,
 * and the row's set function writes into the result. A bad argument does not stop the walk but
 * goes to Refuse, so the caller must look at error before using the options. HelpText walks the
 * same table, so a new row is parsed and documented at once.
 */
#include "shell/options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>
#include <utility>

namespace {
// One option of the command line: its name, the name of its value (empty
// for a switch), its line of help, and what it sets.
struct Option {
  std::string_view name;
  std::string_view value{};
  std::string_view help{};
  // Called each time the option appears, so the last of two --world wins; a switch gets an empty
  // value.
  void (*set)(ParsedOptions& parsed, std::string_view value);
};

// The first problem of a command line is the one reported.
void Refuse(ParsedOptions& parsed, std::string problem) {
  if (parsed.error.empty()) parsed.error = std::move(problem);
}

void SetScale(ParsedOptions& parsed, std::string_view value) {
  int scale = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), scale);
  // from_chars stops at the first character that does not fit, so "3x" gives 3 with end before the
  // x, and the test of end refuses it. An empty value, "+3" or a number too large for int sets
  // error; "0" and "9" fail the limits.
  if (error != std::errc() || end != value.data() + value.size() || scale < 1 || scale > kLargestScale)
    return Refuse(parsed, "--scale takes a whole number from 1 to " + std::to_string(kLargestScale) + ", not " +
                              std::string(value));
  parsed.options.scale = scale;
}

// A name of the table of names, or the error that lists them.
template <typename Value, std::size_t N>
void SetNamed(ParsedOptions& parsed, std::string_view option, std::string_view value,
              const std::array<std::string_view, N>& names, std::optional<Value> (*named)(std::string_view),
              std::optional<Value>& into) {
  // An unknown name empties the field even when an earlier option had filled it; only the error
  // tells this from an option never given.
  into = named(value);
  if (into) return;
  std::string list;
  for (const std::string_view name : names) list += (list.empty() ? "" : ", ") + std::string(name);
  Refuse(parsed, std::string(option) + " takes one of " + list + ", not " + std::string(value));
}

// Value is deduced from both the lookup function and the field, so the two must agree to compile;
// the table of names serves only the error text.
void SetScenario(ParsedOptions& parsed, std::string_view value) {
  SetNamed(parsed, "--scenario", value, kScenarioKeys, ScenarioNamed, parsed.options.cycle.scenario);
}

void SetLevel(ParsedOptions& parsed, std::string_view value) {
  SetNamed(parsed, "--level", value, kDifficultyKeys, DifficultyNamed, parsed.options.cycle.difficulty);
}

void SetSeed(ParsedOptions& parsed, std::string_view value) {
  parsed.options.cycle.seed = SeedNamed(value);
  if (!parsed.options.cycle.seed)
    Refuse(parsed, "--seed takes a whole number from 0 to 18446744073709551615, not " + std::string(value));
}

// Help prints the rows in this order. The numbers inside the help strings are typed by hand: a
// change to kLargestScale or to the default scale has to be repeated in the --scale row.
constexpr std::array kOptions = {
    Option{.name = "--play",
           .help = "play: the end of a month moves the economy on; without a world in the current directory (and "
                   "without --world) in your own world, made from the demo world on the first start",
           .set = [](ParsedOptions& p, std::string_view) { p.options.play = true; }},
    Option{.name = "--world",
           .value = "DIR",
           .help = "run in the world directory DIR as if started there",
           .set = [](ParsedOptions& p, std::string_view v) { p.options.world = v; }},
    Option{.name = "--fullscreen",
           .help = "open the window on the whole screen (Alt+Enter switches back and forth)",
           .set = [](ParsedOptions& p, std::string_view) { p.options.fullScreen = true; }},
    Option{.name = "--scale", .value = "N", .help = "open the window N times 640x350 pixels (1 to 8, default 2)",
           .set = SetScale},
    Option{.name = "--scenario",
           .value = "NAME",
           .help = "in play mode, start new cycles in the scenario NAME without the scenario menu: stable (the calm "
                   "1992 economy), transition1993 (the Russian economy of January 1993), stagflation or debt (a debt "
                   "crisis)",
           .set = SetScenario},
    Option{.name = "--level",
           .value = "NAME",
           .help = "in play mode, the difficulty of new cycles: easy, normal (the default) or hard; it sets how often "
                   "shocks come, how large they are and the rating's targets",
           .set = SetLevel},
    Option{.name = "--seed",
           .value = "N",
           .help = "in play mode, draw the shocks of new cycles from the seed N: the same scenario, seed, level and "
                   "moves give the same game; without it the calm economy has no shocks and the other scenarios the "
                   "seed 1993. A file Lesson.txt in the world with the lines scenario=NAME, level=NAME and seed=N "
                   "says the same for every player of the world; the command line goes first",
           .set = SetSeed},
    Option{.name = "--help",
           .help = "print this help and exit",
           .set = [](ParsedOptions& p, std::string_view) { p.request = Request::kHelp; }},
    Option{.name = "--version",
           .help = "print the version and exit",
           .set = [](ParsedOptions& p, std::string_view) {
             // Help wins in either order: --help overwrites a version request, and --version
             // leaves a help request alone.
             if (p.request != Request::kHelp) p.request = Request::kVersion;
           }},
};

const Option* FindOption(std::string_view name) {
  for (const Option& option : kOptions)
    if (option.name == name) return &option;
  return nullptr;
}

// The option's help after its name, words wrapped within 79 columns.
std::string OptionLines(const Option& option) {
  constexpr std::size_t kHelpColumn = 18, kWidth = 79;
  std::string line = "  " + std::string(option.name);
  if (!option.value.empty()) line += " " + std::string(option.value);
  std::string text;
  std::string_view rest = option.help;
  while (!rest.empty()) {
    // Pads to 18 columns, or two spaces past a longer name: "  --play" grows from 8 to 18, "
    // --scenario NAME" from 17 to 19. On later passes line is empty, so this makes their indent.
    line.resize(std::max(line.size() + 2, kHelpColumn), ' ');
    std::size_t take = rest.size();
    // Breaks at the last space that fits. After 18 columns 61 are left; a space at index 61 will
    // do, because the 61 characters before it fill the line and the space itself is dropped.
    if (line.size() + take > kWidth) take = rest.rfind(' ', kWidth - line.size());
    line += rest.substr(0, take);
    text += line + "\n";
    line.clear();
    rest = take == rest.size() ? std::string_view() : rest.substr(take + 1);
  }
  return text;
}
}  // namespace

ParsedOptions ParseOptions(int argc, const char* const* argv) {
  ParsedOptions parsed;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    std::string_view value;
    bool valueGiven = false;
    // Splits at the first "=" only, so "--world=a=b" gives the value "a=b". An argument without
    // leading dashes stays whole and ends as unknown.
    if (const std::size_t equals = arg.find('='); arg.starts_with("--") && equals != std::string_view::npos) {
      value = arg.substr(equals + 1);
      arg = arg.substr(0, equals);
      // Kept apart from value because "--scale=" gives an empty one: it must not swallow the next
      // argument, and SetScale refuses it.
      valueGiven = true;
    }
    const Option* option = FindOption(arg);
    if (option == nullptr) {
      Refuse(parsed, "unknown option: " + std::string(argv[i]));
    } else if (option->value.empty() && valueGiven) {
      Refuse(parsed, std::string(arg) + " takes no value");
    } else if (!option->value.empty() && !valueGiven && i + 1 == argc) {
      Refuse(parsed, std::string(arg) + " needs a value: " + std::string(option->value));
    } else {
      // Takes the next argument whatever it looks like and steps i past it: "--world --play" names
      // a directory "--play". The branch above has made sure there is one.
      if (!option->value.empty() && !valueGiven) value = argv[++i];
      option->set(parsed, value);
    }
  }
  return parsed;
}

// The exit status lines restate codes set elsewhere, such as the 1 and 2 of EnterWorld, and have
// to be kept in step with them.
std::string HelpText() {
  std::string text =
      "Usage: macrogame [OPTION]...\n"
      "A macroeconomic business game in Russian: as the President of a country you set\n"
      "taxes, government spending and the monetary instruments month by month for a\n"
      "cycle of 48 months from January 1993, and watch the economy answer.\n"
      "\n"
      "Without options the program runs in the current directory, which holds a world\n"
      "(the pictures, the players and their files) that an economic model writes; it\n"
      "reads the world and changes nothing in it.\n"
      "\n"
      "Options:\n";
  for (const Option& option : kOptions) text += OptionLines(option);
  text +=
      "\n"
      "Keys of the window:\n"
      "  Alt+Enter       the whole screen and back\n"
      "  PrintScreen     save the screen as a PNG file in $XDG_PICTURES_DIR (or the\n"
      "                  pictures directory of user-dirs.dirs), else in the home\n"
      "                  directory; never in the world\n"
      "\n"
      "Files:\n"
      "  $XDG_DATA_HOME/macrogame  your world in play mode (~/.local/share/macrogame)\n"
      "  ../share/macrogame        beside the program's own directory (/usr/share/\n"
      "                            macrogame from the package): the installed demo\n"
      "                            world, copied into yours\n"
      "\n"
      "Exit status:\n"
      "  0               the game ended\n"
      "  1               no window could be opened, or no world found or made\n"
      "  2               an option the program does not know, or a wrong value\n"
      "  N               a file could not be read or written: the DOS run-time error\n"
      "                  number (2, 3, 5, 100, 101, 103), named on standard error\n";
  return text;
}
