// Where a library given by its bare name is looked for, in a process of its
// own: the loader reads LD_LIBRARY_PATH only when a process starts. The probe
// links the loading rule without Qt, as a command-line tool would.
#include <gtest/gtest.h>

#include "file_text.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct ProbeRun {
    std::string loaded; // the probe's answer: a path or "none"
    std::string errors;
    int status = -1;
};

// A folder with the probe in bin/, a working folder work/ that holds a
// port.dll and another in work/rel/, and one more in lib/.
class LibrarySearch : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "library-search.XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        for (const char* folder : {"bin", "work/rel", "lib"}) fs::create_directories(root_ / folder);
        fs::copy_file(LOAD_LIBRARY_PROBE, Probe());
        for (const char* planted : {"work/port.dll", "work/rel/port.dll", "lib/port.dll"}) {
            fs::copy_file(PLANTED_LIBRARY, root_ / planted);
        }
    }
    void TearDown() override
    {
        // A folder that a case closed must open again to be removed.
        for (const auto& entry : fs::recursive_directory_iterator(root_)) {
            if (fs::is_directory(entry.symlink_status())) fs::permissions(entry.path(), fs::perms::owner_all);
        }
        fs::remove_all(root_);
    }

    fs::path Probe() const { return root_ / "bin" / "load_library_probe"; }

    // "@" in the library path stands for the test's folder.
    ProbeRun Run(std::optional<std::string> libraryPath)
    {
        if (libraryPath) {
            for (auto at = libraryPath->find('@'); at != std::string::npos; at = libraryPath->find('@')) {
                libraryPath->replace(at, 1, root_.string());
            }
        }
        const fs::path out = root_ / "probe.out";
        const fs::path err = root_ / "probe.err";
        const pid_t child = fork();
        if (child == 0) {
            if (chdir((root_ / "work").c_str()) != 0) _exit(126);
            if (!freopen(out.c_str(), "w", stdout) || !freopen(err.c_str(), "w", stderr)) _exit(126);
            if (libraryPath) {
                setenv("LD_LIBRARY_PATH", libraryPath->c_str(), 1);
            } else {
                unsetenv("LD_LIBRARY_PATH");
            }
            execl(Probe().c_str(), "load_library_probe", "port.dll", static_cast<char*>(nullptr));
            _exit(127);
        }
        ProbeRun run;
        waitpid(child, &run.status, 0);
        run.loaded = fileText(out);
        if (!run.loaded.empty() && run.loaded.back() == '\n') run.loaded.pop_back();
        run.errors = fileText(err);
        return run;
    }

    // Nothing loaded, and one line that says why.
    void expectNoneWithOneReason(const ProbeRun& run, const std::string& reasonPart)
    {
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.loaded, "none");
        EXPECT_TRUE(run.errors.starts_with("cannot load port.dll: ")) << run.errors;
        EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1) << run.errors;
        EXPECT_NE(run.errors.find(reasonPart), std::string::npos) << run.errors;
    }

    fs::path root_;
};

struct SearchCase {
    const char* name;
    const char* libraryPath; // LD_LIBRARY_PATH, "@" for the test's folder
    const char* loaded; // below the test's folder, or "none"
};

void PrintTo(const SearchCase& c, std::ostream* out)
{
    *out << "LD_LIBRARY_PATH=\"" << c.libraryPath << "\" loads " << c.loaded;
}

class LibrarySearchPath : public LibrarySearch, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(LibrarySearchPath, NeverReachesTheWorkingFolder)
{
    const auto run = Run(GetParam().libraryPath);
    if (std::string(GetParam().loaded) == "none") {
        expectNoneWithOneReason(run, "port.dll");
    } else {
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.loaded, (root_ / GetParam().loaded).string());
        EXPECT_EQ(run.errors, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Elements, LibrarySearchPath,
    ::testing::Values(SearchCase{"EmptyFirst", ":/nonexistent", "none"},
        SearchCase{"EmptyLast", "/nonexistent:", "none"}, SearchCase{"EmptyBetween", "/nonexistent::/x", "none"},
        SearchCase{"Relative", "rel", "none"}, SearchCase{"Dot", ".", "none"}, SearchCase{"DotSlash", "./", "none"},
        SearchCase{"Absolute", "@/lib", "lib/port.dll"}, SearchCase{"AbsoluteAfterEmpty", ":@/lib", "lib/port.dll"},
        SearchCase{"AbsoluteAfterRelative", "rel:@/lib", "lib/port.dll"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LibrarySearch, TheProgramsFolderComesFirst)
{
    fs::copy_file(PLANTED_LIBRARY, root_ / "bin/port.dll");
    const auto run = Run("@/lib");
    EXPECT_EQ(run.loaded, (root_ / "bin/port.dll").string());
    EXPECT_EQ(run.errors, "");
}

TEST_F(LibrarySearch, NotFoundAnywhereGivesTheLoadersReason)
{
    expectNoneWithOneReason(Run(std::nullopt), "No such file or directory");
}

// What lies beside the program as port.dll: a link that cannot be followed.
struct BrokenLinkCase {
    const char* name;
    const char* target; // "@" for the test's folder
    const char* closedFolder; // made and closed to everyone first, or null
};

void PrintTo(const BrokenLinkCase& c, std::ostream* out)
{
    *out << "port.dll -> " << c.target;
}

class BrokenLinkBeside : public LibrarySearch, public ::testing::WithParamInterface<BrokenLinkCase> {};

TEST_P(BrokenLinkBeside, IsReportedOnceAndNothingIsLoaded)
{
    std::string target = GetParam().target;
    if (target.starts_with('@')) target.replace(0, 1, root_.string());
    if (GetParam().closedFolder) {
        fs::create_directory(root_ / GetParam().closedFolder);
        fs::permissions(root_ / GetParam().closedFolder, fs::perms::none);
    }
    fs::create_symlink(target, root_ / "bin/port.dll");
    expectNoneWithOneReason(Run("@/lib"), (root_ / "bin/port.dll").string());
}

INSTANTIATE_TEST_SUITE_P(Links, BrokenLinkBeside,
    ::testing::Values(BrokenLinkCase{"ToItself", "port.dll", nullptr},
        BrokenLinkCase{"ToNothing", "@/gone/port.dll", nullptr},
        BrokenLinkCase{"IntoAClosedFolder", "@/closed/port.dll", "closed"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
