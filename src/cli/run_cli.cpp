/*
 * Takes the argument list from raw strings to an exit code. runCli answers empty, help and version
 * requests itself; otherwise prepareCli looks the first argument up in Commands, lets that command
 * read its options and returns a run not yet started. With --output that run is wrapped in
 * runIntoFile, which gives it a file-backed stream in place of standard output. An exception from
 * either step reaches reportFailure, where the handler that takes it fixes the exit code.
 */
#include "cli/run_cli.h"

#include "cli/beam_command.h"
#include "cli/buckling_command.h"
#include "cli/check_command.h"
#include "cli/exit_codes.h"
#include "cli/load_options.h"
#include "cli/model_options.h"
#include "cli/modes_command.h"
#include "cli/output_file.h"
#include "cli/periodic_command.h"
#include "cli/random_command.h"
#include "cli/resonances_command.h"
#include "cli/solve_command.h"
#include "cli/sweep_command.h"
#include "cli/sweep_options.h"
#include "model/errors.h"
#include "model/input_file.h"
#include "model/whole_file.h"
#include "model/version.h"
#include "response/frequency_sweep.h"

#include <new>
#include <optional>
#include <ostream>
#include <system_error>

namespace kvir::cli {

namespace {

// The file of --output that could not be written; exit code 1.
class OutputFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// printHelp walks the rows in order and prepareCli compares the names exactly, so one row makes a
// command both documented and callable.
struct Command {
    const char* name;
    const char* help;
    PrepareCommand prepare;
};

// Every command of the tool; a new one is a new row.
const Command Commands[] = {
    {"solve", SolveHelp, prepareSolve},
    {"sweep", SweepHelp, prepareSweep},
    {"resonances", ResonancesHelp, prepareResonances},
    {"modes", ModesHelp, prepareModes},
    {"buckling", BucklingHelp, prepareBuckling},
    {"check", CheckHelp, prepareCheck},
    {"periodic", PeriodicHelp, preparePeriodic},
    {"random", RandomHelp, prepareRandom},
    {"beam", BeamHelp, prepareBeam},
};

void printHelp(std::ostream& out)
{
    out << "kvir-cli: steady-state forced vibration of a damped beam on two elastic supports\n\n"
        << "kvir-cli --version\n  The version, as the Python package kvir gives it in kvir.__version__.\n\n";
    for (const Command& command : Commands)
        out << command.help << "\n";
    out << "Sweep options of sweep and resonances:\n"
        << SweepOptionsHelp << "\nModel options (unit, default):\n"
        << ModelOptionsHelp << LoadOptionsHelp
        << "\nEvery command:\n"
           "  --output FILE   write the results to FILE, whole: a temporary file beside it replaces\n"
           "                  it when the command has succeeded, and a command that fails leaves\n"
           "                  FILE as it was. A redirection > FILE empties FILE before kvir-cli\n"
           "                  starts (kvir-cli beam --beam b.kvir --c2 7e6 > b.kvir loses b.kvir);\n"
           "                  --output b.kvir reads it first.\n"
        << "\nNumbers use a decimal point. A response that is unbounded (undamped resonance,\n"
           "buckling, rigid-body motion), a beam beyond its buckling load and a response\n"
           "limited by rounding near f = 0 are named in a warning on standard error.\n"
           "Exit codes: 0 success; 1 the system could not do it (not enough memory, output\n"
           "not writable); 2 bad command line; 3 floating-point fault during a solve. Standard\n"
           "output stays empty unless the command has its results; it is complete only with\n"
           "exit code 0 (a process killed midway, or a write that failed, leaves what a pipe\n"
           "has taken so far).\n";
}

// Runs a command into the file of --output in place of standard output: a
// temporary file beside it that replaces it only when the command has
// succeeded and every byte is written, as beam files are saved.
void runIntoFile(const PreparedRun::Run& run, const std::string& path, std::ostream& notes)
{
    // OutputFileError has no handler of its own in reportFailure and ends in the one for
    // std::exception, which prints this message unchanged and returns SystemFailure.
    const auto refused = [&](const std::system_error& e) {
        return OutputFileError(printable(path) + ": cannot save: " + e.what());
    };
    // Optional, so that construction can sit inside the try block while the object outlives it.
    // The buffer declared later is destroyed first, before the file whose descriptor it writes to.
    std::optional<WholeFile> file;
    try {
        file.emplace(path);
    } catch (const std::system_error& e) {
        throw refused(e);
    }
    OutputFile buffer(file->descriptor());
    std::ostream out(&buffer);
    // Stands outside both try blocks, so a failure of the command itself keeps its type and exit
    // code instead of being reported as a failed save. An exception here also skips the commit.
    run(out, notes);
    try {
        // Bytes may still wait in the buffer, so the flush has to succeed before the commit; in
        // the other order a short file could replace the old one.
        if (!buffer.flush())
            throw std::system_error(buffer.errorNumber(), std::generic_category(), "cannot write");
        file->commit();
    } catch (const std::system_error& e) {
        throw refused(e);
    }
}

bool wantsHelp(const std::vector<std::string>& arguments)
{
    for (const std::string& argument : arguments)
        if (argument == "--help" || argument == "-h")
            return true;
    return false;
}

}  // namespace

// Expects at least one argument, which runCli ensures; at(0) throws std::out_of_range otherwise.
PreparedRun prepareCli(const std::vector<std::string>& arguments, std::ostream& err, const SystemResources& system)
{
    for (const Command& command : Commands) {
        if (arguments.at(0) == command.name) {
            CommandLine options({arguments.begin() + 1, arguments.end()});
            // Taken before the command reads its options, so the commands need no code for
            // --output.
            const std::optional<std::string> output = options.take("output");
            PreparedRun prepared = command.prepare(options, err, system);
            // The original run moves into the capture before the wrapper is assigned over it; the
            // rest of the prepared result stays as the command set it. The output stream passed at
            // run time is ignored, so standard output receives nothing.
            if (output)
                prepared.run = [run = std::move(prepared.run), path = *output](std::ostream&, std::ostream& notes) {
                    runIntoFile(run, path, notes);
                };
            return prepared;
        }
    }
    throw UsageError("unknown command " + quoted(arguments[0]) + " (see --help)");
}

// The bare throw raises the current exception again so that the handlers can sort it by type; with
// none active it would call std::terminate. Handlers are tried from top to bottom, so a type
// derived from std::exception must stay above that handler to keep its own message and exit code.
int reportFailure(std::ostream& err)
{
    try {
        throw;
    } catch (const UsageError& e) {
        err << "kvir-cli: " << e.what() << "\n";
        return BadCommandLine;
    } catch (const InputFileError& e) {
        err << "kvir-cli: " << e.what() << "\n";
        return BadCommandLine;
    } catch (const FloatingPointError& e) {
        err << "kvir-cli: " << inEnglish(e.what()) << "\n";
        return FloatingPointFault;
    } catch (const SweepError& e) {
        err << "kvir-cli: " << inEnglish(e.what()) << "\n";
        return FloatingPointFault;
    } catch (const MemoryShortage& e) {
        err << "kvir-cli: " << e.what() << "\n";
        return SystemFailure;
    } catch (const std::bad_alloc&) {
        err << "kvir-cli: not enough memory: the system refused an allocation\n";
        return SystemFailure;
    } catch (const std::length_error& e) {
        // Standard containers throw this when asked for more elements than they can ever hold, so
        // it counts as a memory shortage.
        err << "kvir-cli: not enough memory: " << e.what() << "\n";
        return SystemFailure;
    } catch (const std::system_error& e) {
        err << "kvir-cli: the system refused: " << e.what() << "\n";
        return SystemFailure;
    } catch (const std::exception& e) {
        err << "kvir-cli: " << e.what() << "\n";
        return SystemFailure;
    } catch (...) {
        err << "kvir-cli: unknown failure\n";
        return SystemFailure;
    }
}

int runCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
           const SystemResources& system)
{
    if (arguments.empty()) {
        printHelp(err);
        return BadCommandLine;
    }
    if (wantsHelp(arguments)) {
        printHelp(out);
        return Success;
    }
    // A lone --version is required: with a further argument the list goes on to prepareCli and
    // fails there as an unknown command.
    if (arguments == std::vector<std::string>{"--version"}) {
        out << "kvir-cli " << KvirVersion << "\n";
        return Success;
    }
    try {
        PreparedRun prepared = prepareCli(arguments, err, system);
        prepared.run(out, err);
        return Success;
    } catch (...) {
        return reportFailure(err);
    }
}

}  // namespace kvir::cli
