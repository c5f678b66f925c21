#pragma once
// The layer check: reads the folder order from the "Folders" table of a README and checks every
// `#include "…"` of the source tree against it.
#include <filesystem>
#include <string>
#include <vector>

namespace schichten {

// The source folders of the table's rows in their order, relative to the source root and
// without the trailing slash ("platform", "ui/common"); rows outside src/ are left out.
std::vector<std::string> FolderOrdnung(const std::filesystem::path& readme);

// One finding per fault, as a line for the test's output: an include from a folder into one
// listed after it, a ring of folders that include each other, a source file in no listed folder.
std::vector<std::string> Pruefe(const std::filesystem::path& srcRoot,
                                const std::vector<std::string>& ordnung);

} // namespace schichten
