// Copies with strndup the first bytes of a buffer that holds no NUL, as
// libxkbcommon-x11 does when Qt connects to an X server: the sanitizer run
// lets that library's call pass (asan.supp) and must still stop at the same
// call made here.
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main()
{
    char *name = static_cast<char *>(std::malloc(4));
    std::memcpy(name, "xkbx", 4);
    char *copy = strndup(name, 3);
    std::printf("copied %s\n", copy);
    std::free(copy);
    std::free(name);
    return 0;
}
