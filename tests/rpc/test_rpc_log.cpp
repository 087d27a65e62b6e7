// The RPC log switch, the alert, the check line and the code texts.
#include <gtest/gtest.h>

#include "RPC/FourCharCode.h"
#include "RPC/RpcErrors.h"
#include "RPC/RpcLog.h"
#include "RPC/RpcMsgPad.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

using namespace Veltrin::RPC;

namespace {

// Turning the log off by word takes at least "of", in either case: "o" alone and "Oops" leave it
// on, while "of" and "Off" do not.
TEST(RpcLogSwitch, EnvironmentValues)
{
    struct Case {
        const char* value;
        bool on;
    };
    const Case cases[] = {{nullptr, false}, {"Off", false}, {"of", false}, {"OF", false}, {"Oops", true},
                          {"on", true},     {"ON", true},   {"no", false}, {"N", false},  {"0", false},
                          {"1", true},      {"", true},     {"yes", true}, {"o", true}};
    for (const Case& c : cases)
        EXPECT_EQ(rpc_log_switch_from(c.value), c.on) << (c.value ? c.value : "(unset)");
}

// A file that cannot be opened yields an empty string, so a log that was not written appears as a
// failed comparison.
std::string slurp(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(RpcAlert, WritesToTheLogWhateverTheSwitch)
{
    const std::string path =
        (std::filesystem::temp_directory_path() / ("rpc-alert-" + std::to_string(::getpid()) + ".log")).string();
    set_rpc_log_path(path.c_str());
    std::string shown;
    // The presenter holds a reference to the local string, so it is removed before the test
    // returns.
    set_alert_presenter([&](const std::string& text) { shown = text; });
    rpc_alert("Slave: %s", "host is not running anymore");
    set_alert_presenter(nullptr);
    const std::string log = slurp(path);
    std::filesystem::remove(path);
    set_rpc_log_path("");
    // The log entry ends with a line break, while the text handed to the presenter does not.
    EXPECT_EQ(log, product_version_header() + "\nSlave: host is not running anymore\n");
    EXPECT_EQ(shown, product_version_header() + "\nSlave: host is not running anymore");
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(product_version_header().rfind("[S] Product: \t", 0), 0u);
}

TEST(RpcCheck, MasterFaultsThrowAfterTheAssertionLine)
{
    const std::string path =
        (std::filesystem::temp_directory_path() / ("rpc-check-" + std::to_string(::getpid()) + ".log")).string();
    set_rpc_log_path(path.c_str());
    // The file name is logged with its last directory and without its extension:
    // /src/RPC/RpcSlaveBroker.cpp becomes RPC/RpcSlaveBroker. The line must be in the log by the
    // time the exception arrives here.
    EXPECT_THROW(
        rpc_master_check_failed("/src/RPC/RpcSlaveBroker.cpp", 12, "receive_data_block", "bnum == block_number"),
        protocol_error);
    const std::string log = slurp(path);
    std::filesystem::remove(path);
    set_rpc_log_path("");
    EXPECT_EQ(log, "[S]: ASSERTION FAILED: RPC/RpcSlaveBroker:12, receive_data_block: bnum == block_number\n");
}

TEST(RpcCheck, OwnFaultsStopTheProcess)
{
    // The call ends its process with code 15, so the death test runs it in a child process and the
    // other tests carry on.
    EXPECT_EXIT(rpc_check_failed("RPC/GlueAPI.cpp", 1, "op", "cond"), ::testing::ExitedWithCode(15), "");
}

// Each form of a code's text for printable, unprintable and mixed codes: the
// plain form keeps 0x7F as a character, the quoted one does not; the bytes
// form keeps every byte.
TEST(FourCharCodes, TextForms)
{
    struct Case {
        std::uint32_t code;
        const char* plain;
        const char* quoted;
        // A std::string with an explicit length, because codes such as 31 begin with null bytes,
        // at which a C string would end.
        std::string bytes;
    } cases[] = {
        {0x6C6F6E67, "long", "'long'", "long"},
        {0x734B5261, "sKRa", "'sKRa'", "sKRa"},
        {0x20202020, "    ", "'    '", "    "},
        {31, "0x0000001F", "0x1F", std::string("\0\0\0\x1f", 4)},
        {1, "0x00000001", "0x1", std::string("\0\0\0\x01", 4)},
        {0x6C6F6E80, "0x6C6F6E80", "0x6C6F6E80", "lon\x80"},
        {0x6C6F6E7F, "lon\x7f", "0x6C6F6E7F", "lon\x7f"},
        {0x7E7E7E7E, "~~~~", "'~~~~'", "~~~~"},
        {0x1F6F6E67, "0x1F6F6E67", "0x1F6F6E67", "\x1fong"},
        {0xFFFFFFFF, "0xFFFFFFFF", "0xFFFFFFFF", "\xff\xff\xff\xff"},
    };
    // The two hexadecimal forms differ in padding: 31 is 0x0000001F in the plain form, always
    // eight digits, but 0x1F in the quoted one.
    for (const Case& c : cases) {
        EXPECT_EQ(codeText(c.code, CodeForm::Plain), c.plain) << std::hex << c.code;
        EXPECT_EQ(codeText(c.code, CodeForm::Quoted), c.quoted) << std::hex << c.code;
        EXPECT_EQ(codeText(c.code, CodeForm::Bytes), c.bytes) << std::hex << c.code;
        EXPECT_EQ(code_to_string(c.code), c.plain);
        EXPECT_EQ(code_to_quoted(c.code), c.quoted);
    }
}

// Four characters are taken as the code's bytes; the padded hexadecimal text needs a lower-case
// 0x. Text that fits neither gives 0, which a caller cannot tell from the valid "0x00000000".
TEST(FourCharCodes, FromString)
{
    EXPECT_EQ(code_from_string("long"), 0x6C6F6E67u);
    EXPECT_EQ(code_from_string("0x0000001F"), 31u);
    EXPECT_EQ(code_from_string("0X0000001F"), 0u);
    EXPECT_EQ(code_from_string("abcde"), 0u);
    EXPECT_EQ(code_from_string("0x1f"), 0x30783166u); // four characters are always characters
    EXPECT_EQ(code_from_string("0xzz"), 0x30787A7Au);
    EXPECT_EQ(code_from_string("0xzzz"), 0u);
    // The plain text must lead back to the same code, whether it was written as characters or as
    // hexadecimal, including a code with the top bit set.
    for (std::uint32_t c : {0x6C6F6E67u, 31u, 0x80000000u, 0u})
        EXPECT_EQ(code_from_string(code_to_string(c)), c);
}

TEST(CountedString, CopiesLengthAndTerminates)
{
    unsigned char src[256], dst[256];
    // The filler is neither 0 nor part of the text, so the zero found at dst[4], just after the
    // three characters, must have been written by the copy.
    std::memset(dst, 0xEE, sizeof dst);
    src[0] = 3;
    std::memcpy(src + 1, "abc", 3);
    copy_counted_string(dst, src);
    EXPECT_EQ(dst[0], 3);
    EXPECT_EQ(std::memcmp(dst + 1, "abc", 3), 0);
    EXPECT_EQ(dst[4], 0);

    // The longest string fills all 256 bytes with its length and 255 characters. No room is left
    // for a terminator, and the last character must not be overwritten by one.
    src[0] = 255;
    std::memset(src + 1, 'x', 255);
    std::memset(dst, 0xEE, sizeof dst);
    copy_counted_string(dst, src);
    EXPECT_EQ(dst[255], 'x');
}

// The name is what follows the last separator, and both kinds of slash count even when mixed in
// one path. A leading slash and the suffix _m or _s are then added, so both processes derive the
// same pair from the pad's path.
TEST(SemaphoreNames, FromPadPaths)
{
    struct Case {
        const char* path;
        const char* master;
        const char* slave;
    };
    const Case cases[] = {{"/tmp/x/pad42", "/pad42_m", "/pad42_s"},
                          {"C:\\a\\pad", "/pad_m", "/pad_s"},
                          {"pad", "/pad_m", "/pad_s"},
                          {"/tmp/dir\\mixed/inner\\name", "/name_m", "/name_s"}};
    for (const Case& c : cases) {
        const SemaphoreNames n = semaphore_names(c.path);
        EXPECT_EQ(n.master, c.master) << c.path;
        EXPECT_EQ(n.slave, c.slave) << c.path;
    }
}

} // namespace
