#include "script_control_host.h"

#include "com_scope.h"

namespace pinyin {

namespace {

// A string value as it is; an array, an object, an empty or a null value as no text (a
// script object would give its own text form, "[object Object]", and a failed call
// gives an empty value); anything else, a number say, in its text form when it has one.
std::optional<std::u16string> ValueText(const VARIANT& value) {
  if (value.vt == VT_BSTR) {
    return std::u16string(reinterpret_cast<const char16_t*>(value.bstrVal), SysStringLen(value.bstrVal));
  }
  const VARTYPE type = value.vt & VT_TYPEMASK;
  if ((value.vt & VT_ARRAY) != 0 || type == VT_EMPTY || type == VT_NULL || type == VT_DISPATCH || type == VT_UNKNOWN) {
    return std::nullopt;
  }
  com::Variant copy;
  if (FAILED(VariantCopyInd(copy.get(), const_cast<VARIANT*>(&value)))) return std::nullopt;
  if (FAILED(VariantChangeType(copy.get(), copy.get(), 0, VT_BSTR))) return std::nullopt;
  return ValueText(*copy);
}

class ScriptControlHost final : public ScriptHost {
 public:
  // The host is created whether or not the thread could enter the apartment: a thread
  // already in the multithreaded one uses the host there (COM gives it an apartment of
  // its own and hands calls across); a thread in no apartment gets no host.
  explicit ScriptControlHost(const wchar_t* prog_id) {
    CLSID clsid;
    if (FAILED(CLSIDFromProgID(prog_id, &clsid))) return;
    HRESULT result = CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IUnknown, host_.ReceiveVoid());
    if (result == E_INVALIDARG) {
      // Systems without a remote server context refuse CLSCTX_ALL.
      result = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER,
                                IID_IUnknown, host_.ReceiveVoid());
    }
    if (FAILED(result) || FAILED(OleRun(host_.get()))) host_.Reset();
  }

  bool created() const { return static_cast<bool>(host_); }

  bool PutProperty(std::u16string_view name, std::u16string_view value) override {
    com::Variant result;
    return Invoke(name, DISPATCH_PROPERTYPUT, {value}, result);
  }

  std::optional<std::u16string> CallMethod(std::u16string_view name,
                                           std::initializer_list<std::u16string_view> arguments) override {
    com::Variant result;
    if (!Invoke(name, DISPATCH_METHOD, arguments, result)) return std::nullopt;
    return ValueText(*result);
  }

 private:
  // Finds the member by name and invokes it; false when either fails.
  bool Invoke(std::u16string_view name, WORD flags, std::initializer_list<std::u16string_view> arguments,
              com::Variant& result) {
    com::Ref<IDispatch> dispatch;
    if (FAILED(host_->QueryInterface(IID_IDispatch, dispatch.ReceiveVoid()))) return false;
    const LCID locale = GetUserDefaultLCID();
    std::u16string member_name(name);
    LPOLESTR names[] = {reinterpret_cast<LPOLESTR>(member_name.data())};
    DISPID member = DISPID_UNKNOWN;
    if (FAILED(dispatch->GetIDsOfNames(IID_NULL, names, 1, locale, &member))) return false;

    com::TextArguments values(arguments);
    DISPID property_put = DISPID_PROPERTYPUT;
    const bool put = flags == DISPATCH_PROPERTYPUT;
    DISPPARAMS parameters{values.data(), put ? &property_put : nullptr, values.size(), put ? 1u : 0u};
    UINT argument_error = 0;
    return SUCCEEDED(
        dispatch->Invoke(member, IID_NULL, locale, flags, &parameters, result.get(), nullptr, &argument_error));
  }

  // Declared in this order: the host is released before the apartment is left.
  com::Apartment apartment_;
  com::Ref<IUnknown> host_;
};

}  // namespace

std::unique_ptr<ScriptHost> CreateScriptControlHost(const wchar_t* prog_id) {
  auto host = std::make_unique<ScriptControlHost>(prog_id);
  if (!host->created()) return nullptr;
  return host;
}

std::unique_ptr<ScriptHost> CreateScriptHost() { return CreateScriptControlHost(L"ScriptControl"); }

}  // namespace pinyin
