#pragma once

// The preprocessor's share of JSON_RECORD and JSON_ENUM. Include base/json.h instead of this.

// Applies a macro to each of up to 64 arguments.
#define GROVE_FOR_EACH(macro, ...) GROVE_RESCAN_64(GROVE_FOR_EACH_STEP(macro, __VA_ARGS__))
#define GROVE_FOR_EACH_STEP(macro, first, ...) \
  macro(first) __VA_OPT__(GROVE_FOR_EACH_AGAIN GROVE_PARENS(macro, __VA_ARGS__))
#define GROVE_FOR_EACH_AGAIN() GROVE_FOR_EACH_STEP
#define GROVE_PARENS ()
#define GROVE_RESCAN_64(...) GROVE_RESCAN_16(GROVE_RESCAN_16(GROVE_RESCAN_16(__VA_ARGS__)))
#define GROVE_RESCAN_16(...) GROVE_RESCAN_4(GROVE_RESCAN_4(GROVE_RESCAN_4(GROVE_RESCAN_4(__VA_ARGS__))))
#define GROVE_RESCAN_4(...) GROVE_RESCAN(GROVE_RESCAN(GROVE_RESCAN(GROVE_RESCAN(__VA_ARGS__))))
#define GROVE_RESCAN(...) __VA_ARGS__

// Turns both `x` and `(x, y)` into the bare list.
#define GROVE_UNWRAP(x) GROVE_DROP_MARK(GROVE_MARK x)
#define GROVE_MARK(...) GROVE_MARK __VA_ARGS__
#define GROVE_DROP_MARK(...) GROVE_PASTE_MARK(__VA_ARGS__)
#define GROVE_PASTE_MARK(...) GROVE_NO_##__VA_ARGS__
#define GROVE_NO_GROVE_MARK

#define GROVE_VISIT_FIELD(field) GROVE_VISIT_UNWRAPPED(GROVE_UNWRAP(field))
#define GROVE_VISIT_UNWRAPPED(...) GROVE_VISIT_NAMED(__VA_ARGS__)
#define GROVE_VISIT_NAMED(name, ...) visit(#name, record.name, ::grove::JsonFieldOptions{__VA_ARGS__});

#define GROVE_NAME_CASE(name) \
  case Enum::name:            \
    return #name;
