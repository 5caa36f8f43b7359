// Splits text into lines at "\r\n", "\r" and "\n", and cells at a separator, keeping empty
// pieces; the shared first step of the configuration and dictionary readers.
#pragma once
#include <string_view>
#include <vector>

namespace brindle::TextLines {

// Every line, an empty one between two breaks included. A break at the very end starts one
// last empty line only when keepTrailingEmpty is set.
std::vector<std::string_view> Split(std::string_view text, bool keepTrailingEmpty);
std::vector<std::string_view> Cells(std::string_view line, char separator);

} // namespace brindle::TextLines
