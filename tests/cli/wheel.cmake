# 組合せ保証 on the command line, run for real with no display at all: a carried case prints
# lines that a check here, over every way the draw can fall in the pool, accepts; a bad argument
# gets one line on stderr that says why in Japanese, and exit code 2; nothing opens a window (with
# QT_QPA_PLATFORM=xcb and no DISPLAY that attempt would abort the program).
#
#   cmake -DPROGRAM=path/to/sorabako -DWORK=scratch/folder -P wheel.cmake

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

function(sorabako_run out_var err_var status_var)
    execute_process(
        COMMAND "${CMAKE_COMMAND}" -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                QT_QPA_PLATFORM=xcb HOME=${WORK} XDG_DATA_HOME=${WORK}/data "${PROGRAM}" ${ARGN}
        RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    set(${out_var} "${out}" PARENT_SCOPE)
    set(${err_var} "${err}" PARENT_SCOPE)
    set(${status_var} "${status}" PARENT_SCOPE)
endfunction()

# Counts the set bits of a mask.
function(bit_count mask out_var)
    set(count 0)
    foreach(n RANGE 1 31)
        math(EXPR bit "(${mask} >> ${n}) & 1")
        math(EXPR count "${count} + ${bit}")
    endforeach()
    set(${out_var} ${count} PARENT_SCOPE)
endfunction()

# wheel_holds(<name> <pool numbers list> <m> <t> args...): runs the program and checks what it
# printed: lines "03 07 13 22 30" of five ascending numbers of the pool, and for every t numbers
# of the pool a line that holds m of them.
function(wheel_holds name pool m t)
    sorabako_run(out err status ${ARGN})
    if(NOT status STREQUAL "0" OR NOT err STREQUAL "")
        message(SEND_ERROR "${name}: exit ${status}, stderr [${err}]")
        return()
    endif()
    string(REGEX REPLACE "\n$" "" body "${out}")
    string(REPLACE "\n" ";" printed "${body}")
    set(lines)
    foreach(line IN LISTS printed)
        if(NOT line MATCHES "^[0-3][0-9] [0-3][0-9] [0-3][0-9] [0-3][0-9] [0-3][0-9]$")
            message(SEND_ERROR "${name}: not a line: [${line}]")
            return()
        endif()
        string(REPLACE " " ";" numbers "${line}")
        set(mask 0)
        set(last 0)
        foreach(text IN LISTS numbers)
            math(EXPR n "${text}") # "07" is seven, not an octal number
            list(FIND pool ${n} at)
            if(at LESS 0 OR n LESS_EQUAL last)
                message(SEND_ERROR "${name}: ${line} is no five ascending numbers of the pool")
                return()
            endif()
            set(last ${n})
            math(EXPR mask "${mask} | (1 << ${n})")
        endforeach()
        list(APPEND lines ${mask})
    endforeach()
    list(LENGTH pool v)
    math(EXPR subsets "(1 << ${v}) - 1")
    set(ways 0)
    foreach(pick RANGE 0 ${subsets})
        bit_count(${pick} size)
        if(NOT size EQUAL t)
            continue()
        endif()
        # The draw's t numbers in the pool: the pool's numbers at the picked places.
        set(drawn 0)
        set(place 0)
        foreach(n IN LISTS pool)
            math(EXPR picked "(${pick} >> ${place}) & 1")
            if(picked)
                math(EXPR drawn "${drawn} | (1 << ${n})")
            endif()
            math(EXPR place "${place} + 1")
        endforeach()
        set(covered FALSE)
        foreach(line IN LISTS lines)
            math(EXPR shared "${line} & ${drawn}")
            bit_count(${shared} hits)
            if(hits GREATER_EQUAL m)
                set(covered TRUE)
                break()
            endif()
        endforeach()
        if(NOT covered)
            message(SEND_ERROR "${name}: no line holds ${m} of the draw's mask ${drawn}")
            return()
        endif()
        math(EXPR ways "${ways} + 1")
    endforeach()
    list(LENGTH lines count)
    message(STATUS "ok: ${name}: ${count} lines hold over ${ways} ways")
endfunction()

wheel_holds("3 if 4 on eight numbers" "3;7;9;13;22;25;30;31" 3 4
            --wheel "3 7 9 13 22 25 30 31" --match 3 --if 4)
wheel_holds("3 if 4 on nine numbers, options as name=value" "1;2;3;4;5;6;7;8;9" 3 4
            --wheel=1-9 --match=3 --if=4 --seconds=5)

# refused(<name> <stderr regex> args...): exit 2, nothing on stdout, one line on stderr.
function(refused name err_regex)
    sorabako_run(out err status ${ARGN})
    if(status STREQUAL "2" AND out STREQUAL "" AND err MATCHES "^sorabako: [^\n]*${err_regex}[^\n]*\n$")
        message(STATUS "ok: ${name}")
    else()
        message(SEND_ERROR "${name}: exit ${status} (wanted 2)\nstdout: [${out}]\nstderr: [${err}]")
    endif()
endfunction()

refused("no --if" "--if がありません" --wheel 1-12 --match 3)
refused("a missing value" "--match の値がありません" --wheel 1-12 --if 3 --match)
refused("an unknown option" "知らないｵﾌﾟｼｮﾝです" --wheel 1-12 --match 3 --if 3 --fast)
refused("a folder beside it" "一緒には使えない引数です" --wheel 1-12 --match 3 --if 3 "${WORK}")
# The reasons of the pool and the case are the wheels' own: in Japanese, before the English.
# The pool's part at fault is quoted in the reason, and the pool not again after it.
refused("a number outside 1-31" "「40」[^/]*[^ -~][^/]* / bad pool" --wheel "1-12 40" --match 3 --if 3)
sorabako_run(out err status --wheel "1-12 40" --match 3 --if 3)
if(NOT err STREQUAL "sorabako: 「40」は1～31の数字ではありません / bad pool\n")
    message(SEND_ERROR "the pool quoted more than once: [${err}]")
endif()
refused("a number given twice" "6 が2回あります / bad pool" --wheel "1 2 3 4 5 6 6" --match 3 --if 3)
refused("circled digits" "「①」は丸数字です" --wheel "①②③ 4 5 6" --match 3 --if 3)
refused("a pool of five" "[^ -~][^/]* / no such wheel" --wheel 1-5 --match 3 --if 3)
refused("m over t" "[^ -~][^/]* / no such wheel: --wheel 1-12 --match 4 --if 3"
        --wheel 1-12 --match 4 --if 3)
refused("m outside 2-5" "--match は 2 から 5 の数字です" --wheel 1-12 --match 6 --if 6)
refused("no seconds" "--seconds は 0 より大きく 3600 以下の秒数です"
        --wheel 1-12 --match 3 --if 3 --seconds 0)
refused("too many seconds" "--seconds は" --wheel 1-12 --match 3 --if 3 --seconds 3601)

# A set however short the time: the carried set, searched on from for a twentieth of a second.
foreach(guarantee IN ITEMS "3;5" "2;5" "4;5" "4;4")
    list(GET guarantee 0 m)
    list(GET guarantee 1 t)
    sorabako_run(out err status --wheel 1-31 --match ${m} --if ${t} --seconds 0.05)
    if(status STREQUAL "0" AND err STREQUAL "" AND out MATCHES "^([0-3][0-9] [0-3][0-9] [0-3][0-9] [0-3][0-9] [0-3][0-9]\n)+$")
        message(STATUS "ok: ${m} if ${t} on 31 numbers in 0.05 s")
    else()
        message(SEND_ERROR "${m} if ${t} on 31 numbers, 0.05 s: exit ${status}, stderr [${err}]")
    endif()
endforeach()

if(EXISTS "${WORK}/data/Sorabako")
    message(SEND_ERROR "--wheel made the per-user folder")
endif()
