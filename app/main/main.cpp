#include <cstdio>

int main(int argc, char** argv)
{
    std::puts("QXA");
    return 0;
}
