// The neural deblur over models that cannot serve, through the stand-in host
// and the real process: a model file that is missing, empty, cut short,
// enciphered without a key, no ONNX model the runtime takes, a network of the
// wrong shape, a folder or a FIFO; and networks that answer NaN or an
// infinity. Start answers -128 with the failure's own text in the change
// record's error text (the reason the log gives), and nothing is written.
#include <gtest/gtest.h>

#include "MainJob.h"
#include "StandinHost.h"
#include "UnblockedFifo.h"
#include "tools/onnxwriter/OnnxWriter.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

using namespace Veltrin;
using namespace OnnxWriter;

namespace {

const std::string kSlave = std::string(LUMIDOR_BINARY_DIR) + "/app/lumidor";
const std::string kShippedModel = std::string(LUMIDOR_NN_MODEL_DIR) + "/Deblur01.ox";
const std::string kLogged = "nn->run error! ";

// The network's interface: the coarse and the fine tile in, the restored
// tile out, and that only the finest level need run.
Model network(std::vector<Node> nodes, std::vector<Initializer> initializers, ValueInfo restored)
{
    Model m;
    m.graph.inputs = {{"coarse", FLOAT, {1, std::string("half_height"), std::string("half_width"), 6}},
                      {"fine", FLOAT, {1, std::string("height"), std::string("width"), 3}}};
    m.graph.nodes = std::move(nodes);
    m.graph.nodes.push_back({{"reads_coarse.value"}, {"reads_coarse_restoration"}, "/Reads", "Identity", {}});
    m.graph.initializers = std::move(initializers);
    m.graph.initializers.push_back(floatTensor("reads_coarse.value", {1}, {0.0f}));
    m.graph.outputs = {std::move(restored), {"reads_coarse_restoration", FLOAT, {1}}};
    return m;
}

const ValueInfo kRestored{"restored", FLOAT, {1, std::string("height"), std::string("width"), 3}};

// restored = (fine + max(coarse)) times the weight, `times` times over.
Model answering(float weight, int times)
{
    std::vector<Node> nodes = {{{"coarse"}, {"peak"}, "/ReduceMax", "ReduceMax", {}},
                               {{"fine", "peak"}, {"product0"}, "/Add", "Add", {}}};
    for (int i = 0; i < times; ++i)
        nodes.push_back({{"product" + std::to_string(i), "weight"},
                         {i + 1 == times ? std::string("restored") : "product" + std::to_string(i + 1)},
                         "/Mul" + std::to_string(i),
                         "Mul",
                         {}});
    return network(std::move(nodes), {floatTensor("weight", {1}, {weight})}, kRestored);
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The reason the log gives for the failed network run (the rest of its line).
std::string loggedReason(const std::string& log)
{
    const std::size_t at = log.find(kLogged);
    if (at == std::string::npos)
        return {};
    const std::size_t from = at + kLogged.size();
    std::string reason = log.substr(from, log.find('\n', from) - from);
    while (!reason.empty() && (reason.back() == ' ' || reason.back() == '\r'))
        reason.pop_back();
    return reason;
}

StandinHost::HostImage smallImage()
{
    StandinHost::HostImage img;
    img.width = 20;
    img.height = 12;
    img.planes = 3;
    img.pixels.resize(std::size_t(img.width) * img.height * 3);
    for (std::size_t i = 0; i < img.pixels.size(); ++i)
        img.pixels[i] = std::uint8_t(40 + (i * 37) % 170);
    return img;
}

class HostileNetwork : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = std::filesystem::temp_directory_path() /
               ("lumidor-network-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        models_ = dir_ / "models";
        std::filesystem::create_directories(models_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string modelPath() const { return (models_ / "Deblur01.ox").string(); }
    void writeModel(const std::string& bytes) const
    {
        std::filesystem::remove_all(modelPath());
        std::ofstream(modelPath(), std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    }

    // The neural deblur alone over a small RGB image, the model from models_.
    MainJob::JobResult run() const
    {
        MainJob::JobOptions o;
        o.slavePath = kSlave;
        o.workDir = dir_.string();
        o.parameters = MainJob::deblurParameters(true, false);
        o.timeoutSeconds = 60;
        o.environment = {"HOME=" + dir_.string(), "LUMIDOR_RESOURCES_DIR=" + models_.string()};
        return MainJob::runJob(o, smallImage());
    }

    // Refused with the logged reason (cut, as the record's counted text is,
    // to 255 bytes), nothing written, the process ending normally.
    static void expectToldAsLogged(const MainJob::JobResult& r)
    {
        EXPECT_EQ(r.startResult, -128);
        EXPECT_EQ(r.exitStatus, 0);
        EXPECT_EQ(r.image.pixels, smallImage().pixels);
        const std::string reason = loggedReason(r.log);
        ASSERT_FALSE(reason.empty()) << r.log;
        ASSERT_FALSE(r.errorText.empty()) << reason;
        EXPECT_EQ(r.errorText, reason.substr(0, r.errorText.size()));
        EXPECT_GE(r.errorText.size(), std::min<std::size_t>(reason.size(), 252));
    }

    std::filesystem::path dir_, models_;
};

// Every kind of model that cannot run answers with its reason.
TEST_F(HostileNetwork, ModelFaultsAreToldWithTheirReason)
{
    const std::string shipped = readFile(kShippedModel);
    ASSERT_GT(shipped.size(), 1000u);
    std::mt19937 random(140);
    std::string noise(4096, '\0');
    for (char& c : noise)
        c = char(random());
    Model unknownOperator = answering(1.0f, 1);
    unknownOperator.graph.nodes[1].opType = "NoSuchOperator";
    const Model wrongShape =
        network({{{"coarse"}, {"restored"}, "/Identity", "Identity", {}}}, {},
                {"restored", FLOAT, {1, std::string("half_height"), std::string("half_width"), 6}});

    struct Fault {
        const char* name;
        std::function<void()> make;
    };
    std::unique_ptr<UnblockedFifo> fifo;
    const Fault faults[] = {
        {"missing", [&] { std::filesystem::remove_all(modelPath()); }},
        {"empty", [&] { writeModel({}); }},
        {"cut short", [&] { writeModel(shipped.substr(0, shipped.size() / 2)); }},
        {"enciphered without a key", [&] { writeModel(noise); }},
        {"unknown operator", [&] { writeModel(encode(unknownOperator)); }},
        {"wrong shape", [&] { writeModel(encode(wrongShape)); }},
        {"folder",
         [&] {
             std::filesystem::remove_all(modelPath());
             std::filesystem::create_directory(modelPath());
         }},
        {"FIFO",
         [&] {
             std::filesystem::remove_all(modelPath());
             fifo = std::make_unique<UnblockedFifo>(modelPath(), std::chrono::seconds(20));
             ASSERT_TRUE(fifo->made());
         }},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.name);
        f.make();
        expectToldAsLogged(run());
        fifo.reset();
    }
}

// A network whose answer holds a NaN or an infinity (weights of NaN, of
// infinity, and of 3e38 twice over) is refused with a text of its own,
// never written as black or white.
TEST_F(HostileNetwork, NonFiniteAnswersAreRefused)
{
    struct Answer {
        const char* name;
        float weight;
        int times;
    };
    const Answer answers[] = {{"NaN", std::numeric_limits<float>::quiet_NaN(), 1},
                              {"infinity", std::numeric_limits<float>::infinity(), 1},
                              {"minus infinity", -std::numeric_limits<float>::infinity(), 1},
                              {"3e38 squared", 3e38f, 2}};
    for (const Answer& a : answers) {
        SCOPED_TRACE(a.name);
        writeModel(encode(answering(a.weight, a.times)));
        const MainJob::JobResult r = run();
        expectToldAsLogged(r);
        EXPECT_EQ(r.errorText, "The neural network answered with non-finite values.");
    }
    // The same network with a finite weight runs and writes.
    writeModel(encode(answering(0.5f, 1)));
    const MainJob::JobResult r = run();
    EXPECT_EQ(r.startResult, 0) << r.errorText;
    EXPECT_TRUE(r.errorText.empty());
    EXPECT_NE(r.image.pixels, smallImage().pixels);
}

} // namespace
