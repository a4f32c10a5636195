#pragma once
// Scratch files for the fuzzers: one private directory per process, removed
// at exit, and a way to put raw bytes into a file there. A broken invariant
// aborts, which libFuzzer reports as a crash with the input that caused it.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#define FUZZ_CHECK(cond)                                                          \
    do {                                                                          \
        if (!(cond)) {                                                            \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                         \
        }                                                                         \
    } while (0)

class FuzzFiles {
public:
    FuzzFiles()
    {
        const char* shm = "/dev/shm";
        std::filesystem::path base = std::filesystem::is_directory(shm)
                                         ? std::filesystem::path(shm)
                                         : std::filesystem::temp_directory_path();
        std::string tmpl = (base / "zintal-fuzz-XXXXXX").string();
        if (!mkdtemp(tmpl.data()))
            std::abort();
        m_dir = tmpl;
    }
    ~FuzzFiles()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    std::string File(const char* name) const { return (m_dir / name).string(); }

    static void Put(const std::string& path, const unsigned char* data, std::size_t size)
    {
        std::ofstream f(path, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        FUZZ_CHECK(f.good());
    }

private:
    std::filesystem::path m_dir;
};
