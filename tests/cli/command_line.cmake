# The program's command line, run for real with no display at all: --version and --help print one
# line and a wrong folder one line on stderr, and none of them may try to open a window (with
# QT_QPA_PLATFORM=xcb and no DISPLAY that attempt would abort the program).
#
#   cmake -DPROGRAM=path/to/sorabako -DWORK=scratch/folder -P command_line.cmake

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/a file" "x")

set(failures 0)

# run_in(<name> <environment> <expected exit> <stdout regex> <stderr regex> args...): the
# environment is a list of --unset=NAME and NAME=VALUE items for `cmake -E env`.
function(run_in name environment exit_expected out_regex err_regex)
    execute_process(
        COMMAND "${CMAKE_COMMAND}" -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                QT_QPA_PLATFORM=xcb ${environment} "${PROGRAM}" ${ARGN}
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

# run(<name> <expected exit> <stdout regex> <stderr regex> args...), with a home of its own.
function(run name exit_expected out_regex err_regex)
    run_in("${name}" "HOME=${WORK};XDG_DATA_HOME=${WORK}/data" "${exit_expected}"
           "${out_regex}" "${err_regex}" ${ARGN})
endfunction()

run("--version" 0 "^Sorabako [0-9]+\\.[0-9]+[^\n]*\n$" "^$" --version)
run("--help" 0 "^usage: sorabako \\[FOLDER\\][^\n]*${WORK}/data/Sorabako[^\n]*\n$" "^$" --help)
run("a missing folder" 2 "^$" "^sorabako: [^\n]* / no such folder: [^\n]*/nowhere\n$"
    "${WORK}/nowhere")
run("a file" 2 "^$" "^sorabako: [^\n]* / not a folder: [^\n]*/a file\n$" "${WORK}/a file")
run("an unknown option" 2 "^$" "^sorabako: [^\n]* / unknown option: --nope[^\n]*\n$" --nope)

run("a line break in a folder's name stays on one line" 2 "^$"
    "^sorabako: [^\n]* / no such folder: [^\n]*/no\\\\nwhere\n$" "${WORK}/no\nwhere")

# The XDG rule: a relative XDG_DATA_HOME is not taken from the current folder but ignored, and
# without an absolute home there is no per-user folder: a clear refusal, not "//.local/share".
run_in("a relative XDG_DATA_HOME is ignored" "HOME=${WORK};XDG_DATA_HOME=data" 0
       "^usage: sorabako [^\n]*${WORK}/\\.local/share/Sorabako[^\n]*\n$" "^$" --help)
foreach(home "HOME=" "HOME=relative/home" "--unset=HOME")
    run_in("no per-user folder with ${home}" "--unset=XDG_DATA_HOME;${home}" 2 "^$"
           "^sorabako: [^\n]* / no per-user data folder: HOME, XDG_DATA_HOME[^\n]*\n$")
endforeach()

# Refusing to start makes no per-user folder.
if(EXISTS "${WORK}/data/Sorabako")
    message(SEND_ERROR "a refused start made ${WORK}/data/Sorabako")
endif()
