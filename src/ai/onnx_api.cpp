/*
 * Loads the ONNX Runtime library from beside the executable and gives access to its function
 * table, turning its error statuses into exceptions.
 */
#include "ai/onnx_api.h"

#include "base/failure.h"
#include "platform/environment.h"
#include "platform/shared_library.h"

namespace grove::onnx {
namespace {

constexpr const char* kLibrary = "resources/lib/libonnxruntime.so.1";
constexpr std::uint32_t kApiVersion = 31;
constexpr std::size_t kErrorMessageSlot = 2;

struct ApiBase {
  const AnyFunction* (*get_api)(std::uint32_t version);
  const char* (*get_version)();
};

const AnyFunction* load_table() {
  const auto folder = executable_folder();
  if (!folder) fail("{} nicht gefunden", kLibrary);
  const auto get_base =
      reinterpret_cast<const ApiBase* (*)()>(load_library_function(*folder / kLibrary, "OrtGetApiBase"));
  // The library answers null for an interface version that it does not know yet.
  const AnyFunction* table = get_base()->get_api(kApiVersion);
  if (!table) fail("ONNX Runtime {} ist zu alt", get_base()->get_version());
  return table;
}

}  // namespace

AnyFunction function_at(std::size_t slot) {
  // Set up once, even when threads race for it. If loading throws, the next call tries again.
  static const AnyFunction* const table = load_table();
  return table[slot];
}

void check(Status* status) {
  if (!status) return;
  // Releases the status only after the `Failure` has been built from its text, which belongs to
  // the status.
  const OwnedStatus owned(status);
  throw Failure(reinterpret_cast<const char* (*)(const Status*)>(function_at(kErrorMessageSlot))(status));
}

}  // namespace grove::onnx
