// SPDX-License-Identifier: MIT
// Compiled, never run: the build fails unless the C++ form of the interface
// that widl makes from mirvane.idl has the identifiers of mirvane.h, derives
// from IUnknown as it does, and gives every slot after IUnknown's the same
// type, calling convention included.
#include <type_traits>

#include "both_declarations.h"

namespace {

constexpr bool SameGuid(const GUID& left, const GUID& right) {
  for (int i = 0; i < 8; ++i) {
    if (left.Data4[i] != right.Data4[i]) return false;
  }
  return left.Data1 == right.Data1 && left.Data2 == right.Data2 && left.Data3 == right.Data3;
}

static_assert(SameGuid(__uuidof(IdlExpressionEvaluator), IID_IExpressionEvaluator),
              "mirvane.idl and mirvane.h give IExpressionEvaluator different IIDs");
static_assert(SameGuid(__uuidof(IdlExpressionTovrel), CLSID_ExpressionTovrel),
              "mirvane.idl and mirvane.h give the class different CLSIDs");

static_assert(std::is_base_of<IUnknown, IdlExpressionEvaluator>::value &&
                  std::is_base_of<IUnknown, IExpressionEvaluator>::value,
              "both forms derive from IUnknown");
static_assert(sizeof(IdlExpressionEvaluator) == sizeof(IExpressionEvaluator),
              "both forms are one interface pointer");

// The first three slots are IUnknown's own in both forms, not declared again.
// (QueryInterface has overloads that are not slots; slot_order_check.c places it.)
#define IUNKNOWN_SLOT(slot)                                                                      \
  static_assert(                                                                                 \
      std::is_same<decltype(&IdlExpressionEvaluator::slot), decltype(&IUnknown::slot)>::value && \
          std::is_same<decltype(&IExpressionEvaluator::slot), decltype(&IUnknown::slot)>::value, \
      "both forms inherit " #slot " from IUnknown")

IUNKNOWN_SLOT(AddRef);
IUNKNOWN_SLOT(Release);

// The function type of a slot, without the class it belongs to.
template <typename Slot>
struct SlotType;
template <typename Interface, typename Function>
struct SlotType<Function Interface::*> {
  using type = Function;
};

#define SAME_TYPE(slot)                                                                     \
  static_assert(std::is_same<SlotType<decltype(&IdlExpressionEvaluator::slot)>::type,       \
                             SlotType<decltype(&IExpressionEvaluator::slot)>::type>::value, \
                "mirvane.idl and mirvane.h give " #slot " different types")

SAME_TYPE(Reset);
SAME_TYPE(SetExpression);
SAME_TYPE(RemoveWhitespace);
SAME_TYPE(Tokenize);
SAME_TYPE(ConvertToPostfix);
SAME_TYPE(GetInfixText);
SAME_TYPE(GetPostfixText);
SAME_TYPE(Evaluate);

}  // namespace
