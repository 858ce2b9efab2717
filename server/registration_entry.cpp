// The two exported self-registration entry points, as registration tools call them.
#include "mirvane.h"
#include "module_state.h"
#include "registration.h"

namespace mirvane {
namespace {

// Both entry points hand the same class identifier and ProgIDs to the registration functions and
// return their HRESULT unchanged, so the names written at registration are the ones looked up at
// removal.
const char kFriendlyName[] = "Expression Tovrel 1.0";
const char kVersionIndependentProgId[] = "Expression.Tovrel";
const char kProgId[] = "Expression.Tovrel.1";

}  // namespace
}  // namespace mirvane

extern "C" HRESULT STDAPICALLTYPE DllRegisterServer() {
  return mirvane::RegisterServer(mirvane::moduleHandle, CLSID_ExpressionTovrel,
                                 mirvane::kFriendlyName, mirvane::kVersionIndependentProgId,
                                 mirvane::kProgId);
}

// Removal needs only the names: neither the module handle nor the friendly name is passed.
extern "C" HRESULT STDAPICALLTYPE DllUnregisterServer() {
  return mirvane::UnregisterServer(CLSID_ExpressionTovrel, mirvane::kVersionIndependentProgId,
                                   mirvane::kProgId);
}
