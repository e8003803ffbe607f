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

// Creates the environment; returns an empty text or a German message of what failed. A root that
// already holds an environment is left as it is (a message says so).
std::string create_environment(const SetupOptions &options);

// Adds a position to the project's list: the first free row gets the name, the program id and the
// creator; its description file is written, and a given input file becomes its input file
// (datNNNN.001, marked in the row). Returns the position number, or 0 with a message (also when a
// data file of that number is there already: it is never overwritten).
int add_position(const std::filesystem::path &root, const std::string &name, const std::string &program_id,
                 std::string &message, const std::filesystem::path &input = {});

// Why a position name cannot be taken (code page 850), or an empty text: 1 to 16 characters, not
// blank, no path or wildcard characters, and not the marker of a new position.
std::string position_name_error(const std::string &name);
// The program codes of the suite's families: "Q.065" continuous beams, "Q.120" excavations.
bool known_program_id(const std::string &program_id);
// True when the root holds a configuration or a system folder.
bool environment_exists(const std::filesystem::path &root);

// The configuration file of an environment.
std::filesystem::path config_file(const std::filesystem::path &root);

} // namespace env
