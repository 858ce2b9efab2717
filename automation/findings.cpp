// SPDX-License-Identifier: MIT
#include "findings.h"

#include <cstddef>
#include <cwchar>
#include <memory>
#include <new>

#include "dispatch_object.h"
#include "error_info.h"
#include "mirvane.h"
#include "module_counts.h"
#include "text_conversion.h"
#include "unknown_identity.h"

namespace mirvane {

using Microsoft::WRL::ComPtr;

namespace {

// Checks a text and hands the result to scripts as COM objects. CheckText converts the BSTR to
// UTF-8, runs the engine over it, turns byte positions into UTF-16 units and moves the FoundItem
// array into a FindingCollection, where it no longer changes. The collection makes a new Finding
// for each successful get_Item call, and the enumerator goes through get_Item as well, so both
// routes share one bounds check. Each object starts with a reference count of one, which belongs
// to the caller that receives it.
struct FoundItem {
  LONG kind;
  LONG offset;
  LONG length;
};

class Finding final : public DispatchObject<Finding, IMirvaneFinding> {
 public:
  Finding(ITypeInfo* info, const FoundItem& item) noexcept : DispatchObject(info), item(item) {}

  HRESULT STDMETHODCALLTYPE get_Kind(LONG* kind) noexcept override { return Give(item.kind, kind); }
  HRESULT STDMETHODCALLTYPE get_Offset(LONG* offset) noexcept override {
    return Give(item.offset, offset);
  }
  HRESULT STDMETHODCALLTYPE get_Length(LONG* length) noexcept override {
    return Give(item.length, length);
  }
  HRESULT STDMETHODCALLTYPE get_Description(BSTR* description) noexcept override {
    if (description == nullptr) return NullPointer(__uuidof(IMirvaneFinding));
    *description = AsciiBstr(MirvaneFindingDescription(item.kind));
    return *description != nullptr ? S_OK : OutOfMemory(__uuidof(IMirvaneFinding));
  }

 private:
  // The destructor is private, so that only the reference count ends the object; the base's
  // Release deletes it as Derived and needs this friendship.
  friend class DispatchObject<Finding, IMirvaneFinding>;
  ~Finding() = default;

  static HRESULT Give(LONG value, LONG* out) noexcept {
    if (out == nullptr) return NullPointer(__uuidof(IMirvaneFinding));
    *out = value;
    return S_OK;
  }

  // A copy of the item, so a Finding stays valid after its collection is gone.
  const FoundItem item;
};

class FindingCollection final : public DispatchObject<FindingCollection, IMirvaneFindings> {
 public:
  FindingCollection(const TypeInfos& infos, std::unique_ptr<FoundItem[]> items,
                    std::size_t count) noexcept
      : DispatchObject(infos.findings.Get()),
        findingInfo(infos.finding),
        items(std::move(items)),
        count(count) {}

  HRESULT STDMETHODCALLTYPE get_Count(LONG* out) noexcept override {
    if (out == nullptr) return NullPointer(__uuidof(IMirvaneFindings));
    *out = static_cast<LONG>(count);
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE get_Item(LONG index, IMirvaneFinding** finding) noexcept override {
    if (finding == nullptr) return NullPointer(__uuidof(IMirvaneFindings));
    *finding = nullptr;
    // Indexes are zero-based: of three findings, 0 to 2 pass, while 3 or -1 fails with *finding
    // already null.
    if (index < 0 || static_cast<std::size_t>(index) >= count) return OutOfRange(index);
    *finding = new (std::nothrow) Finding(findingInfo.Get(), items[index]);
    return *finding != nullptr ? S_OK : OutOfMemory(__uuidof(IMirvaneFindings));
  }

  // Defined further down, since it creates a FindingEnumerator, which is not yet declared here.
  HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** enumerator) noexcept override;

  std::size_t Count() const noexcept { return count; }

 private:
  friend class DispatchObject<FindingCollection, IMirvaneFindings>;
  ~FindingCollection() = default;

  HRESULT OutOfRange(LONG index) const noexcept {
    WCHAR description[160];
    // An empty collection gets its own wording, since count - 1 would wrap around for an unsigned
    // zero.
    if (count == 0) {
      std::swprintf(description, 160, L"there is no finding %ld: the text is plain arithmetic",
                    static_cast<long>(index));
    } else {
      std::swprintf(description, 160,
                    L"there is no finding %ld: the findings are numbered 0 to %ld",
                    static_cast<long>(index), static_cast<long>(count - 1));
    }
    return Fail(DISP_E_BADINDEX, __uuidof(IMirvaneFindings), description);
  }

  const ComPtr<ITypeInfo> findingInfo;
  const std::unique_ptr<FoundItem[]> items;
  const std::size_t count;
};

// Holds its collection, so that the findings outlive every other reference to
// it.
class FindingEnumerator final : public IEnumVARIANT {
 public:
  FindingEnumerator(FindingCollection* collection, std::size_t next) noexcept
      : collection(collection), next(next) {}
  FindingEnumerator(const FindingEnumerator&) = delete;
  FindingEnumerator& operator=(const FindingEnumerator&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) noexcept override {
    return QueryOneInterface(static_cast<IEnumVARIANT*>(this), IID_IEnumVARIANT, riid, ppv);
  }
  ULONG STDMETHODCALLTYPE AddRef() noexcept override {
    return static_cast<ULONG>(InterlockedIncrement(&refCount));
  }
  ULONG STDMETHODCALLTYPE Release() noexcept override {
    const LONG remaining = InterlockedDecrement(&refCount);
    if (remaining == 0) delete this;
    return static_cast<ULONG>(remaining);
  }

  // Fewer than asked for, with S_FALSE, at the end; on exhausted memory none,
  // with E_OUTOFMEMORY, and the position as it was.
  HRESULT STDMETHODCALLTYPE Next(ULONG asked, VARIANT* items, ULONG* fetched) noexcept override {
    if (fetched != nullptr) *fetched = 0;
    // COM lets fetched be null only when a single item is asked for; with more, the caller could
    // not learn how many came.
    if (items == nullptr || (asked > 1 && fetched == nullptr)) return E_POINTER;
    ULONG given = 0;
    // With five findings, next at 3 and four asked for, the loop gives items 3 and 4, next becomes
    // 5 and the result is S_FALSE.
    for (; given < asked && next + given < collection->Count(); ++given) {
      VariantInit(&items[given]);
      IMirvaneFinding* finding = nullptr;
      const HRESULT result = collection->get_Item(static_cast<LONG>(next + given), &finding);
      if (FAILED(result)) {
        // Releases the findings already placed by this call; next has not moved yet, so the same
        // call can be repeated.
        for (ULONG i = 0; i < given; ++i) VariantClear(&items[i]);
        return result;
      }
      // The VARIANT takes over the reference that get_Item gave, so there is no AddRef here and
      // the caller's VariantClear releases it.
      V_VT(&items[given]) = VT_DISPATCH;
      V_DISPATCH(&items[given]) = finding;
    }
    next += given;
    if (fetched != nullptr) *fetched = given;
    return given == asked ? S_OK : S_FALSE;
  }

  HRESULT STDMETHODCALLTYPE Skip(ULONG skipped) noexcept override {
    // next never passes Count, so the subtraction cannot wrap. Skipping 4 with 2 left moves to the
    // end and gives S_FALSE; skipping exactly 2 gives S_OK.
    const std::size_t left = collection->Count() - next;
    next += skipped < left ? skipped : left;
    return skipped <= left ? S_OK : S_FALSE;
  }

  HRESULT STDMETHODCALLTYPE Reset() noexcept override {
    next = 0;
    return S_OK;
  }

  // The clone shares the collection and starts at the current position; afterwards the two move
  // independently.
  HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** clone) noexcept override {
    if (clone == nullptr) return E_POINTER;
    *clone = new (std::nothrow) FindingEnumerator(collection.Get(), next);
    return *clone != nullptr ? S_OK : E_OUTOFMEMORY;
  }

 private:
  ~FindingEnumerator() = default;

  // First, so that it goes last.
  ObjectCountHold hold;
  LONG volatile refCount = 1;
  const ComPtr<FindingCollection> collection;
  std::size_t next;
};

HRESULT STDMETHODCALLTYPE FindingCollection::get__NewEnum(IUnknown** enumerator) noexcept {
  if (enumerator == nullptr) return NullPointer(__uuidof(IMirvaneFindings));
  *enumerator = static_cast<IEnumVARIANT*>(new (std::nothrow) FindingEnumerator(this, 0));
  return *enumerator != nullptr ? S_OK : OutOfMemory(__uuidof(IMirvaneFindings));
}

// The engine's findings in bytes of the UTF-8, in the text's code units. A
// finding that starts inside a character's bytes starts with the character,
// and one that ends inside it ends after it.
FoundItem InUnits(const MirvaneFinding& finding, BSTR text, std::size_t readUnits) {
  // Both ends are converted as byte positions, since a length in bytes alone does not tell the
  // units. For é, two bytes and one unit, a finding at offset 1 of length 1 becomes offset 0 and
  // length 1.
  const std::size_t start = UnitsOfBytes(text, readUnits, finding.offset, false);
  const std::size_t end = UnitsOfBytes(text, readUnits, finding.offset + finding.length, true);
  return {finding.kind, static_cast<LONG>(start), static_cast<LONG>(end - start)};
}

}  // namespace

HRESULT CheckText(const TypeInfos& infos, BSTR text, IMirvaneFindings** findings) noexcept {
  const IID& iid = __uuidof(IMirvaneEvaluator);
  if (findings == nullptr) return NullPointer(iid);
  *findings = nullptr;
  Utf8Text utf8;
  if (!utf8.Assign(text)) return OutOfMemory(iid);
  // Called without a buffer, for the count alone; the second call below fills an array of that
  // size from the same UTF-8 text.
  const std::size_t found = MirvaneCheckExpression(utf8.Text(), nullptr, 0);
  const std::size_t totalUnits = text == nullptr ? 0 : SysStringLen(text);
  // The UTF-8 stops at the first NUL. For 1+2, a NUL and x, 3 of 5 units are read, so one finding
  // is added with offset 3 and length 2.
  const bool cutAtNul = utf8.ReadUnits() < totalUnits;
  const std::size_t count = found + (cutAtNul ? 1 : 0);
  std::unique_ptr<MirvaneFinding[]> engineFindings(new (std::nothrow) MirvaneFinding[found + 1]);
  std::unique_ptr<FoundItem[]> items(new (std::nothrow) FoundItem[count + 1]);
  if (!engineFindings || !items) return OutOfMemory(iid);
  MirvaneCheckExpression(utf8.Text(), engineFindings.get(), found);
  for (std::size_t i = 0; i < found; ++i)
    items[i] = InUnits(engineFindings[i], text, utf8.ReadUnits());
  if (cutAtNul) {
    items[found] = {MIRVANE_FINDING_NUL_CHARACTER, static_cast<LONG>(utf8.ReadUnits()),
                    static_cast<LONG>(totalUnits - utf8.ReadUnits())};
  }
  *findings = new (std::nothrow) FindingCollection(infos, std::move(items), count);
  return *findings != nullptr ? S_OK : OutOfMemory(iid);
}

}  // namespace mirvane
