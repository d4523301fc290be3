#pragma once

#include <string>

namespace grove {

void open_licenses_folder();

/// The notices that lie beside the executable or, when they cannot be read, the copy built into it.
std::string get_third_party_licenses();

}  // namespace grove
