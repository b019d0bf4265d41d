#pragma once

// Scope-bound holders for what a COM conversion acquires: the apartment, interface
// references, BSTRs and VARIANTs. Each releases what it holds when its scope ends, on
// every path; declared in acquisition order, they are released in the reverse one.

#include <objbase.h>
#include <oleauto.h>

#include <initializer_list>
#include <string_view>
#include <vector>

namespace pinyin::com {

// The calling thread's single-threaded apartment, entered for the scope's lifetime.
class Apartment {
 public:
  Apartment() : result_(CoInitialize(nullptr)) {}
  ~Apartment() {
    if (entered()) CoUninitialize();
  }
  Apartment(const Apartment&) = delete;
  Apartment& operator=(const Apartment&) = delete;

  // S_OK or S_FALSE: each such entry is matched by one CoUninitialize.
  bool entered() const { return SUCCEEDED(result_); }

 private:
  HRESULT result_;
};

// One reference to an interface, released when the scope ends.
template <class Interface>
class Ref {
 public:
  Ref() = default;
  ~Ref() { Reset(); }
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;

  Interface* get() const { return pointer_; }
  Interface* operator->() const { return pointer_; }
  explicit operator bool() const { return pointer_ != nullptr; }

  // For calls that hand out a new reference; whatever was held is released first.
  Interface** Receive() {
    Reset();
    return &pointer_;
  }
  void** ReceiveVoid() { return reinterpret_cast<void**>(Receive()); }

  void Reset() {
    if (pointer_) pointer_->Release();
    pointer_ = nullptr;
  }

 private:
  Interface* pointer_ = nullptr;
};

// A BSTR owned by the scope.
class Bstr {
 public:
  explicit Bstr(std::u16string_view text)
      : value_(SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()), static_cast<UINT>(text.size()))) {}
  ~Bstr() { SysFreeString(value_); }
  Bstr(const Bstr&) = delete;
  Bstr& operator=(const Bstr&) = delete;

  BSTR get() const { return value_; }
  // Hands the string to a holder that frees it, such as a VARIANT.
  BSTR Release() {
    BSTR value = value_;
    value_ = nullptr;
    return value;
  }

 private:
  BSTR value_;
};

// A VARIANT owned by the scope: VariantInit on entry, VariantClear on exit.
class Variant {
 public:
  Variant() { VariantInit(&value_); }
  ~Variant() { VariantClear(&value_); }
  Variant(const Variant&) = delete;
  Variant& operator=(const Variant&) = delete;

  VARIANT* get() { return &value_; }
  const VARIANT& operator*() const { return value_; }

 private:
  VARIANT value_;
};

// Text arguments of one Invoke as VT_BSTR values, in reverse order (the last argument
// first, as DISPPARAMS wants them), cleared when the scope ends.
class TextArguments {
 public:
  explicit TextArguments(std::initializer_list<std::u16string_view> texts) : values_(texts.size()) {
    std::size_t at = texts.size();
    for (std::u16string_view text : texts) {
      VARIANT& value = values_[--at];
      VariantInit(&value);
      value.vt = VT_BSTR;
      value.bstrVal = Bstr(text).Release();
    }
  }
  ~TextArguments() {
    for (VARIANT& value : values_) VariantClear(&value);
  }
  TextArguments(const TextArguments&) = delete;
  TextArguments& operator=(const TextArguments&) = delete;

  VARIANT* data() { return values_.data(); }
  UINT size() const { return static_cast<UINT>(values_.size()); }

 private:
  std::vector<VARIANT> values_;
};

}  // namespace pinyin::com
