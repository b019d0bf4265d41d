// The Windows Script Control road: the apartment the converter enters is left when the
// call returns, whether the host worked or not.

#include "script_control_host.h"

#include <gtest/gtest.h>
#include <objbase.h>

#include <thread>

#include "convert_to_pinyin.h"

namespace pinyin::test {
namespace {

// True when the calling thread is in no apartment: it can then enter the multithreaded
// one, which a thread still in a single-threaded apartment cannot.
bool ThreadIsOutsideAnyApartment() {
  const HRESULT result = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  if (SUCCEEDED(result)) CoUninitialize();
  return result == S_OK;
}

std::unique_ptr<ScriptHost> UnregisteredHost() { return CreateScriptControlHost(L"PinyinLookup.NoSuchHost"); }

TEST(ScriptControlHost, IsCreatedFromItsProgrammaticIdentifier) {
  EXPECT_TRUE(CreateScriptControlHost(L"ScriptControl"));
  EXPECT_TRUE(ThreadIsOutsideAnyApartment());
}

TEST(ScriptControlHost, AnUnregisteredIdentifierGivesNoHostAndLeavesTheApartment) {
  EXPECT_FALSE(UnregisteredHost());
  EXPECT_TRUE(ThreadIsOutsideAnyApartment());
}

TEST(ScriptControlHost, TheApartmentIsLeftAfterEveryConversion) {
  EXPECT_EQ(ConvertToPinyin("abc"), "abc");
  EXPECT_TRUE(ThreadIsOutsideAnyApartment());

  const ScriptRoad unregistered{UnregisteredHost, PinyinScriptRoad().script, u"trans"};
  EXPECT_EQ(TransliterateInScriptHost(u"中", unregistered), u"zhōng ");
  EXPECT_TRUE(ThreadIsOutsideAnyApartment());

  const ScriptRoad failing{CreateScriptHost, "function trans(content){throw 1;}", u"trans"};
  EXPECT_EQ(TransliterateInScriptHost(u"中", failing), u"zhōng ");
  EXPECT_TRUE(ThreadIsOutsideAnyApartment());

  // And the same thread converts through the host again.
  EXPECT_EQ(RunInScriptHost(PinyinScriptRoad(), u"中"), u"zhōng ");
}

// The host answers there too, and the thread is left in its apartment.
TEST(ScriptControlHost, AThreadAlreadyInTheMultithreadedApartmentConvertsThroughTheHost) {
  std::thread([] {
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    EXPECT_EQ(RunInScriptHost(PinyinScriptRoad(), u"中国"), u"zhōng guó ");
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_FALSE) << "the thread left its apartment";
    CoUninitialize();
    CoUninitialize();
  }).join();
}

}  // namespace
}  // namespace pinyin::test
