// What a play script can check of the island shown: its road cells and agents, and whether two
// screenshots differ over a stretch of cells (something moved there). Cells reach the screen through
// IslandPlayHooks.
#pragma once

#include <filesystem>

namespace kor {

// Registers the checks
//   roads COUNT                          the island has exactly COUNT road cells
//   road-agents COUNT                    at least COUNT road agents are on the island
//   differ A B U1 V1 U2 V2               the screenshots A and B (in the output folder) differ inside
//                                        the screen rectangle around the cells (U1, V1) to (U2, V2)
void RegisterIslandPlayChecks(const std::filesystem::path& screenshotFolder);

}  // namespace kor
