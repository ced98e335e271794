// A play script: the steps that drive the running game the way a player does, one a line. Read by
// the game with --play FILE and run by PlayRunner on the game's frames.
//
//   # a comment (also after a step)
//   wait 30                       let 30 frames pass
//   wait until scene Game         let frames pass until a check holds (at most WaitLimitFrames)
//   wait not loaded Splash        the same; "until" may be left out
//   tap 640 360                   pointer down and up at pixels from the top-left corner
//   tap 50% 80%                   ... or at percentages of the screen's width and height
//   tap grid 12 8                 ... or at a cell of the game's grid (needs the game's converter)
//   drag 100 300 600 300 [20]     pointer down, moved over 20 frames (default 10), up
//   wheel -3 [640 360]            mouse wheel steps (negative: towards the user), optionally moved first
//   key Escape                    a key down and up (names: Escape Return Space Backspace Tab
//                                 LeftArrow RightArrow UpArrow DownArrow F1 F2 F3 F4)
//   pointer touch                 taps and drags from here on touch the screen ("pointer mouse": click)
//   screenshot welcome            the next drawn frame to welcome.png in the output folder
//   expect balance Cash 1000      a check that must hold now, else the run fails
//   expect not popup              "not": must not hold
//   measure pan                   the real length of every frame from here on is kept, until
//   measure end                   ... which logs their count, median, 99th percentile and longest
//   server refuse                 posts to the development server's control API (/_control/refuse)
//   server inject path=/Home/Upload fault=http500 count=1
//                                 ... with a JSON body of the NAME=VALUE words (whole numbers as numbers)
//   setting Debug.AdPlugin=never  sets a setting from here on, for the rest of the run
//   quit                          ends the game as its quit does
//
// Checks are the names PlayChecks holds (the engine's and those the game registered). Arguments
// holding spaces are written in double quotes. Everything is checked when the script is read: an
// unknown step, bad coordinates or numbers, an unknown check or a wrong number of its arguments, a
// bad file name, grid cells without a converter, or a measure begun while another runs or ended
// when none runs is an error naming the line.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/play/PlayStep.h"

namespace engine {

class PlayScript {
public:
    static constexpr int DefaultDragFrames = 10;

    // The steps, or nothing with `error` set to "SOURCE:LINE: what is wrong".
    static std::optional<PlayScript> Parse(std::string_view text, std::string source, std::string& error);
    // Reads and parses a file; a file that cannot be read is an error naming it.
    static std::optional<PlayScript> Load(const std::filesystem::path& file, std::string& error);

    const std::string& Source() const { return _source; }
    const std::vector<PlayStep>& Steps() const { return _steps; }

    // "Escape" -> KeyCode::Escape; None for an unknown name.
    static KeyCode KeyFromName(std::string_view name);

private:
    std::string _source;
    std::vector<PlayStep> _steps;
};

}  // namespace engine
