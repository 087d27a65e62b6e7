// lumidor-standin-host: plays the host-side plug-in for one exchange with the
// slave process, from a script of commands given on the command line.
#include "ImageFiles.h"
#include "StandinHost.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>

using namespace Veltrin::StandinHost;
using namespace Veltrin::RPC;

namespace {

void usage()
{
    std::fprintf(stderr, "usage: lumidor-standin-host --slave PATH [--entry N] [--test-entry] [--capacity BYTES]\n"
                         "         [--spin] [--timeout SECONDS] [--width W --height H --planes P] [--abort]\n"
                         "         [--script CMD,CMD,...] [--input IN.tif --output OUT.tif]\n"
                         "  commands: about parameters prepare start continue finish automation alien stop\n"
                         "  With --input (or --image) the host serves that image (TIFF: gray, RGB, CMYK, Lab in\n"
                         "  8/16 bits, gray and RGB float, with transparency and a layer mask; other files\n"
                         "  through Qt), its ICC profile and its file name as the document title; --output\n"
                         "  writes what the slave sent back (TIFF for a .tif/.tiff name).\n"
                         "  --data N sets the data word of the selector records (test entry behaviours).\n"
                         "  The exit status is the slave's exit status.\n");
}

// Maps the script words that are sent as plain selectors. 0 means no such selector, and main then
// reports an unknown command; about, automation, stop and alien are handled in main itself.
int selectorCode(const std::string& c)
{
    if (c == "parameters")
        return M2S_Parameters;
    if (c == "prepare")
        return M2S_Prepare;
    if (c == "start")
        return M2S_Start;
    if (c == "continue")
        return M2S_Continue;
    if (c == "finish")
        return M2S_Finish;
    return 0;
}

} // namespace

// Parses the options, optionally loads an image, launches the slave and runs the script against
// it. The status is 2 for a bad command line or an unknown command, 3 for an exception, and
// otherwise the one the slave exited with.
int main(int argc, char** argv)
{
    HostOptions o;
    ImageShape image;
    std::string script = "parameters,prepare,start,finish";
    bool abort = false;
    std::string imagePath, outputPath;
    std::int64_t dataWord = 0;
    char cwd[4096];
    o.workDir = ::getcwd(cwd, sizeof cwd) ? cwd : "/tmp";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the value that follows an option and advances i, so the loop does not see the
        // value as an option. A missing value ends the program with status 2.
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                usage();
                std::exit(2);
            }
            return argv[++i];
        };
        // Options apply in the order given, so a later one overrides an earlier one, as with
        // --test-entry and --entry. Plain numbers go through atoi, where text that is no number
        // becomes 0; --capacity and --data also accept hexadecimal, so 0x1000 is 4096. --timeout 5
        // is stored as 5000 milliseconds.
        if (a == "--slave")
            o.slavePath = next();
        else if (a == "--entry")
            o.entryIndex = std::atoi(next().c_str());
        else if (a == "--test-entry") {
            o.testEntry = true;
            o.entryIndex = 2;
        } else if (a == "--capacity")
            o.pad.capacity = std::uint32_t(std::strtoul(next().c_str(), nullptr, 0));
        else if (a == "--spin")
            o.pad.spin = true;
        else if (a == "--timeout")
            o.answerTimeoutMillis = std::atoi(next().c_str()) * 1000;
        else if (a == "--width")
            image.width = std::atoi(next().c_str());
        else if (a == "--height")
            image.height = std::atoi(next().c_str());
        else if (a == "--planes")
            image.planes = std::int16_t(std::atoi(next().c_str()));
        else if (a == "--abort")
            abort = true;
        else if (a == "--workdir")
            o.workDir = next();
        else if (a == "--script")
            script = next();
        else if (a == "--image" || a == "--input")
            imagePath = next();
        else if (a == "--output")
            outputPath = next();
        else if (a == "--data")
            dataWord = std::strtoll(next().c_str(), nullptr, 0);
        else {
            usage();
            return 2;
        }
    }
    if (o.slavePath.empty()) {
        usage();
        return 2;
    }
    try {
        FileImage file;
        // A loaded image replaces the shape given by --width, --height and --planes, because this
        // runs after the options are parsed. The depth is in bits: 2 bytes per sample give 16.
        if (!imagePath.empty()) {
            file = readImageFile(imagePath);
            image.width = file.image.width;
            image.height = file.image.height;
            image.planes = std::int16_t(file.image.planes);
            image.imageMode = file.imageMode;
            image.transparency = file.transparency;
            image.layerMask = file.layerMask;
            image.depth = file.image.bytesPerSample * 8;
        }
        StandinHost host(o);
        host.setAbort(abort);
        if (!imagePath.empty()) {
            host.setImage(file.image);
            host.clearOutput();
            // A host names the document after its file.
            host.setTitle(std::filesystem::path(imagePath).filename().string());
            // The profile needs a handle from the host object, which is why it is added to the
            // shape here and not with the other fields above.
            if (!file.iccProfile.empty()) {
                image.iccProfileSize = std::int32_t(file.iccProfile.size());
                image.iccProfile = host.newHandle(file.iccProfile);
            }
        }
        // Runs after every selector command, so the output file is rewritten each time and ends up
        // with the state after the last one. Mode, flags and profile come from the input file,
        // since the host's output supplies just the pixels.
        auto saveOutput = [&] {
            if (outputPath.empty())
                return;
            FileImage out;
            out.image = host.output();
            out.imageMode = file.imageMode;
            out.transparency = file.transparency;
            out.layerMask = file.layerMask;
            out.iccProfile = file.iccProfile;
            writeImageFile(outputPath, out);
        };
        host.launch();
        std::printf("slave %d connected\n", host.slavePid());
        std::stringstream ss(script);
        std::string cmd;
        // Carries the data word from one reply into the next command. A nonzero --data value takes
        // precedence for the selectors, which then get the same word each time; about uses the
        // carried word, which starts out as --data.
        std::int64_t data = dataWord;
        while (std::getline(ss, cmd, ',')) {
            // Both commands end the exchange, so script entries after them are not run.
            if (cmd == "stop" || cmd == "alien") {
                const int st = host.sendAndWaitExit(cmd == "stop" ? M2S_Stop : M2S_AlienCall);
                std::printf("%s: slave exit status %d\n", cmd.c_str(), st);
                return st;
            }
            Reply r;
            if (cmd == "about") {
                r = host.about(data);
            } else if (cmd == "automation") {
                AutomationMsg m;
                std::strcpy(m.callerName, "lumidor-standin-host");
                std::strcpy(m.selectorName, "invoke");
                // The whole message structure is sent, with the two names copied into its fixed
                // fields.
                r = host.command(M2S_Automation, &m, sizeof m);
            } else if (int code = selectorCode(cmd)) {
                r = host.selector(code, makeFilterRecord(image, dataWord ? dataWord : data));
                saveOutput();
            } else {
                std::fprintf(stderr, "unknown command %s\n", cmd.c_str());
                return 2;
            }
            // 18 bytes is the least that holds the 8-byte data word at offset 8 and the 2-byte
            // result at 16. The error text needs 392, because its length byte at 136 can announce
            // up to 255 characters from 137 on, and 137 + 255 = 392. The length is passed as a
            // precision since a counted string need not end in a zero.
            if (r.code == S2M_Return && r.payload.size() >= 18) {
                std::int64_t d;
                std::int16_t res;
                std::memcpy(&d, r.payload.data() + 8, 8);
                std::memcpy(&res, r.payload.data() + 16, 2);
                data = d;
                std::printf("%s: reply %s size %zu data %lld result %d\n", cmd.c_str(), message_code_name(r.code),
                            r.payload.size(), static_cast<long long>(d), res);
                // The filter's error text (a counted string at 136), as a host would show it.
                if (r.payload.size() >= 392 && r.payload[136] > 0)
                    std::printf("%s: text \"%.*s\"\n", cmd.c_str(), int(r.payload[136]),
                                reinterpret_cast<const char*>(r.payload.data() + 137));
            } else {
                std::printf("%s: reply %s size %zu\n", cmd.c_str(), message_code_name(r.code), r.payload.size());
            }
            // These two commands complete an exchange: the slave's exit is awaited and the rest of
            // the script is skipped. The default script ends this way.
            if (cmd == "about" || cmd == "finish") {
                const int st = host.finishExchange();
                std::printf("slave exit status %d\n", st);
                return st;
            }
        }
        // Reached when the script runs out without a closing command, or is empty; the slave is
        // then told to stop so that there is a status to return.
        const int st = host.sendAndWaitExit(M2S_Stop);
        std::printf("slave exit status %d\n", st);
        return st;
    } catch (const SlaveExited& e) {
        // Handlers are tried in order, so this one stands ahead of the general one: a slave that
        // exits early is reported with its own status instead of 3.
        std::printf("slave exit status %d\n", e.status);
        return e.status;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lumidor-standin-host: %s\n", e.what());
        return 3;
    }
}
