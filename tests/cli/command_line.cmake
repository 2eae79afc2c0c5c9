# The program's command line, run for real with no display at all: --version and --help print one
# line and a wrong folder one line on stderr, and none of them may try to open a window (with
# QT_QPA_PLATFORM=xcb and no DISPLAY that attempt would abort the program).
#
#   cmake -DPROGRAM=path/to/sorabako -DWORK=scratch/folder -P command_line.cmake

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/a file" "x")

set(failures 0)

# run(<name> <expected exit> <stdout regex> <stderr regex> args...)
function(run name exit_expected out_regex err_regex)
    execute_process(
        COMMAND "${CMAKE_COMMAND}" -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                QT_QPA_PLATFORM=xcb "HOME=${WORK}" "XDG_DATA_HOME=${WORK}/data"
                "${PROGRAM}" ${ARGN}
        RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    set(ok TRUE)
    if(NOT status STREQUAL "${exit_expected}")
        set(ok FALSE)
    endif()
    if(NOT out MATCHES "${out_regex}" OR NOT err MATCHES "${err_regex}")
        set(ok FALSE)
    endif()
    if(ok)
        message(STATUS "ok: ${name}")
    else()
        message(SEND_ERROR "${name}: exit ${status} (wanted ${exit_expected})\n"
                           "stdout: [${out}]\nstderr: [${err}]")
    endif()
endfunction()

run("--version" 0 "^Sorabako [0-9]+\\.[0-9]+[^\n]*\n$" "^$" --version)
run("--help" 0 "^usage: sorabako \\[FOLDER\\][^\n]*${WORK}/data/Sorabako[^\n]*\n$" "^$" --help)
run("a missing folder" 2 "^$" "^sorabako: [^\n]* / no such folder: [^\n]*/nowhere\n$"
    "${WORK}/nowhere")
run("a file" 2 "^$" "^sorabako: [^\n]* / not a folder: [^\n]*/a file\n$" "${WORK}/a file")
run("an unknown option" 2 "^$" "^sorabako: [^\n]* / unknown option: --nope[^\n]*\n$" --nope)

# Refusing to start makes no per-user folder.
if(EXISTS "${WORK}/data/Sorabako")
    message(SEND_ERROR "a refused start made ${WORK}/data/Sorabako")
endif()
