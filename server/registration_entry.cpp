// The two exported self-registration entry points, as registration tools call them.
#include "mirvane.h"
#include "module_state.h"
#include "registration.h"

namespace {

const char kFriendlyName[] = "Expression Tovrel 1.0";
const char kVersionIndependentProgId[] = "Expression.Tovrel";
const char kProgId[] = "Expression.Tovrel.1";

}  // namespace

extern "C" HRESULT STDAPICALLTYPE DllRegisterServer() {
  return RegisterServer(moduleHandle, CLSID_ExpressionTovrel, kFriendlyName,
                        kVersionIndependentProgId, kProgId);
}

extern "C" HRESULT STDAPICALLTYPE DllUnregisterServer() {
  return UnregisterServer(CLSID_ExpressionTovrel, kVersionIndependentProgId, kProgId);
}
