#include "TestRegistry.h"

#include <cstdio>
#include <map>
#include <string>

namespace {
// Filled by static initialisers, so it must exist before the first of them runs.
std::map<std::string, TestRegistry::Entry> &classes()
{
    static std::map<std::string, TestRegistry::Entry> registered;
    return registered;
}
} // namespace

bool TestRegistry::add(const char *file, Factory factory, Preparation prepare)
{
    std::string name(file);
    name.erase(0, name.find_last_of('/') + 1);
    name.erase(name.find_last_of('.'));
    return classes().emplace(name, Entry{factory, prepare}).second;
}

bool TestRegistry::addHelper(const char *name, Helper helper)
{
    return classes().emplace(name, Entry{nullptr, nullptr, helper}).second;
}

TestRegistry::Entry TestRegistry::find(const char *name)
{
    const auto found = classes().find(name);
    return found == classes().end() ? Entry{} : found->second;
}

void TestRegistry::printNames()
{
    for (const auto &entry : classes())
        std::printf("%s\n", entry.first.c_str());
}
