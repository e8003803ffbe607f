// The project set-up of the environment: creates the suite's configuration, the system and work
// folder with the folder file, version, program-name, batch and settings files, and a project folder
// with its position list and control files; adds positions to the list.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace env {

struct SetupOptions {
    std::filesystem::path root;     // everything is created below it
    std::filesystem::path programs; // folder of the installed programs (for chaining)
    char project_drive = 'C';       // drive of the project folder ('C' or 'D')
    int project_number = 1;         // project n lies in "<drive>:\VEMTRAX\W<n>\D1\"
    std::string project_name = "Beispielprojekt";
    int rows = 50;                                                   // rows of the position list
    std::string chain_mode = "exec";                                 // "exec" or "log"
    std::vector<std::pair<std::string, std::string>> extra_programs; // further programs NAME=executable
};

// Creates the environment; returns an empty text or a German message of what failed.
std::string create_environment(const SetupOptions &options);

// Adds a position to the project's list: the first free row gets the name, the program id and the
// creator; its description file is written. Returns the position number, or 0 with a message.
int add_position(const std::filesystem::path &root, const std::string &name, const std::string &program_id,
                 std::string &message);

// The configuration file of an environment.
std::filesystem::path config_file(const std::filesystem::path &root);

} // namespace env
