// The shell's File menu and F5, answered by the model file, the printout and
// the help viewer.
#include "shell/file_commands.h"

#include "files/help.h"
#include "files/model_file.h"
#include "files/print.h"

const FileCommands fileCommands = {
    .open = OpenModelFile,
    .save = SaveModelFile,
    .print = PrintWork,
    .help = ShowHelp,
    .helpPage = ShowHelpPage,
};
