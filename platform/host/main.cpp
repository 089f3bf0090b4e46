/*
 * Passes the arguments after the program name to zupoHostMain and returns its exit code.
 */
#include "platform/host/ZupoHost.h"

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    return zupo::host::zupoHostMain(std::vector<std::string>(argv + 1, argv + argc), stdout, stderr);
}
