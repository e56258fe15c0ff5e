// helpc SOURCE OUTPUT: compiles the readable help source into the help file ZADOR.HLP.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "helpfile.h"
#include "helpsource.h"

// Exit status 2 means wrong arguments, 1 a failed read, compile or write.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: helpc SOURCE OUTPUT\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "helpc: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<helptopic> topics;
    std::vector<uint8_t> image;
    std::string error;
    // buildhelp runs only if parsing succeeded, so error holds the message of the step that
    // failed.
    if (!parsehelp(text, topics, error) || !buildhelp(topics, image, error)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
        return 1;
    }
    // The image goes to a file beside the output and is renamed at the end, so a failed write
    // leaves an earlier help file as it was.
    const std::string temporary = std::string(argv[2]) + ".tmp";
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(image.data()),
              static_cast<std::streamsize>(image.size()));
    out.close();
    // The stream is tested after close, because buffered bytes may fail to reach the disk only
    // then.
    if (!out || std::rename(temporary.c_str(), argv[2]) != 0) {
        std::fprintf(stderr, "helpc: cannot write %s\n", argv[2]);
        std::remove(temporary.c_str());
        return 1;
    }
    return 0;
}
