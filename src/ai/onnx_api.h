#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

// The part of ONNX Runtime's C interface that we call. The library ships without a header: it hands out a table of
// functions that only ever grows at its end, so a function is known by its slot. Only onnx_session.cpp needs this.

namespace grove::onnx {

struct Allocator;
struct Environment;
struct MemoryInfo;
struct Options;
struct RunOptions;
struct Session;
struct Status;
struct TensorInfo;
struct TypeInfo;
struct Value;

enum class LogLevel : int { error = 3 };
enum class ExecutionMode : int { sequential = 0 };
enum class ElementType : int { float32 = 1, int64 = 7 };
enum class AllocatorKind : int { arena = 1 };
enum class MemoryKind : int { standard = 0 };

using AnyFunction = void (*)();

/// A slot of the table. The first call loads the library, or fails with the reason.
AnyFunction function_at(std::size_t slot);

/// Throws the text of a status as a `Failure`. Success has no status.
void check(Status* status);

/// A function of the table that answers a status.
template <std::size_t Slot, class... Parameters>
void call(Parameters... arguments) {
  check(reinterpret_cast<Status* (*)(Parameters...)>(function_at(Slot))(arguments...));
}

template <class T, std::size_t Slot>
struct Release {
  void operator()(T* object) const { reinterpret_cast<void (*)(T*)>(function_at(Slot))(object); }
};

template <class T, std::size_t ReleaseSlot>
using Handle = std::unique_ptr<T, Release<T, ReleaseSlot>>;

using OwnedStatus = Handle<Status, 93>;
using OwnedMemoryInfo = Handle<MemoryInfo, 94>;
using OwnedSession = Handle<Session, 95>;
using OwnedValue = Handle<Value, 96>;
using OwnedTypeInfo = Handle<TypeInfo, 98>;
using OwnedTensorInfo = Handle<TensorInfo, 99>;
using OwnedOptions = Handle<Options, 100>;

using Names = const char* const*;

inline constexpr auto& create_environment = call<3, LogLevel, const char*, Environment**>;
inline constexpr auto& disable_telemetry = call<6, const Environment*>;

inline constexpr auto& create_options = call<10, Options**>;
inline constexpr auto& set_execution_mode = call<13, Options*, ExecutionMode>;
inline constexpr auto& disable_memory_pattern = call<17, Options*>;
inline constexpr auto& set_intra_op_threads = call<24, Options*, int>;
/// The provider's name, then the keys, values and number of its settings.
inline constexpr auto& append_provider = call<216, Options*, const char*, Names, Names, std::size_t>;

inline constexpr auto& create_session = call<7, const Environment*, const char*, const Options*, Session**>;
/// The inputs' names, values and number, then the outputs' names, number and values.
inline constexpr auto& run =
    call<9, Session*, const RunOptions*, Names, const Value* const*, std::size_t, Names, std::size_t, Value**>;
inline constexpr auto& get_input_count = call<30, const Session*, std::size_t*>;
inline constexpr auto& get_output_count = call<31, const Session*, std::size_t*>;
inline constexpr auto& get_input_type_info = call<33, const Session*, std::size_t, TypeInfo**>;
inline constexpr auto& get_output_type_info = call<34, const Session*, std::size_t, TypeInfo**>;
inline constexpr auto& get_input_name = call<36, const Session*, std::size_t, Allocator*, char**>;
inline constexpr auto& get_output_name = call<37, const Session*, std::size_t, Allocator*, char**>;

inline constexpr auto& create_cpu_memory_info = call<69, AllocatorKind, MemoryKind, MemoryInfo**>;
inline constexpr auto& free_memory = call<76, Allocator*, void*>;
inline constexpr auto& get_default_allocator = call<78, Allocator**>;

/// The caller's data with its length in bytes, then the shape with its length.
inline constexpr auto& create_tensor =
    call<49, const MemoryInfo*, const void*, std::size_t, const std::int64_t*, std::size_t, ElementType, Value**>;
inline constexpr auto& is_tensor = call<50, const Value*, int*>;
inline constexpr auto& get_tensor_data = call<51, Value*, void**>;
/// Belongs to the type information; none for a value that is no tensor.
inline constexpr auto& cast_to_tensor_info = call<55, const TypeInfo*, const TensorInfo**>;
inline constexpr auto& get_element_type = call<60, const TensorInfo*, ElementType*>;
inline constexpr auto& get_dimension_count = call<61, const TensorInfo*, std::size_t*>;
inline constexpr auto& get_dimensions = call<62, const TensorInfo*, std::int64_t*, std::size_t>;
inline constexpr auto& get_element_count = call<64, const TensorInfo*, std::size_t*>;
inline constexpr auto& get_tensor_info = call<65, const Value*, TensorInfo**>;

}  // namespace grove::onnx
