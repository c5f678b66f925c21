#pragma once
// Sorting a list of texts the way the program's lists are shown.
#include <string>
#include <vector>

class CStringCollection;

namespace modGlobalFunctions {

// Ascending by the lower-cased texts, compared character by character (letters of the Latin-1
// range are lower-cased as well); equal texts keep their order. An empty list stays as it is.
void SortCollection(std::vector<std::string>& list);
// The same for a collection of items (rebuilt without keys, as the callers keep none).
void SortCollection(CStringCollection* list);

} // namespace modGlobalFunctions
