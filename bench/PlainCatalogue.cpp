#include "bench/PlainCatalogue.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string wholeFile(const char *fileName)
{
    std::string text;
    const int fd = ::open(fileName, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return text;
    struct stat status {};
    if (::fstat(fd, &status) == 0) {
        text.resize(std::size_t(status.st_size));
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t got = ::read(fd, text.data() + done, text.size() - done);
            if (got <= 0)
                break;
            done += std::size_t(got);
        }
        text.resize(done);
    }
    ::close(fd);
    return text;
}

const char *findOr(const char *from, const char *to, char byte)
{
    const void *found = std::memchr(from, byte, std::size_t(to - from));
    return found ? static_cast<const char *>(found) : to;
}

constexpr std::array<unsigned char, 256> foldedBytes = [] {
    std::array<unsigned char, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[std::size_t(i)] = (i >= 'A' && i <= 'Z') ? (unsigned char)(i - 'A' + 'a') : (unsigned char)i;
    return table;
}();

bool lessIgnoringCase(const std::string &a, const std::string &b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return foldedBytes[(unsigned char)x] < foldedBytes[(unsigned char)y];
    });
}

} // namespace

std::vector<std::string> plainCatalogueLines(const char *fileName)
{
    const std::string text = wholeFile(fileName);
    const char *pos = text.data();
    const char *const end = findOr(pos, pos + text.size(), '\0');
    std::vector<std::string> lines;
    lines.reserve(std::size_t(std::count(pos, end, '\n')) + 1);
    const char *lineFeed = findOr(pos, end, '\n');
    while (pos < end) {
        if (lineFeed < pos)
            lineFeed = findOr(pos, end, '\n');
        const char *lineEnd = findOr(pos, lineFeed, '\r');
        lines.emplace_back(pos, lineEnd);
        pos = lineEnd;
        if (pos < end && *pos == '\r')
            ++pos;
        if (pos < end && *pos == '\n')
            ++pos;
    }
    return lines;
}

void plainSortIgnoringCase(std::vector<std::string> &lines)
{
    std::stable_sort(lines.begin(), lines.end(), lessIgnoringCase);
}
