# One script test: runs SCRIPT (NAME.tk9) with SHELL from the script's own
# directory, zone, locale and current moment pinned, and compares its
# standard output and standard error, interleaved, with NAME.out.
# The exit status is not compared: the .out shows every error.
#
#   cmake -DSHELL=path/to/tivok9 -DSCRIPT=path/to/NAME.tk9 -P run_script_test.cmake

if(NOT SHELL OR NOT SCRIPT)
  message(FATAL_ERROR "run_script_test.cmake needs -DSHELL=... and -DSCRIPT=...")
endif()

get_filename_component(script_dir "${SCRIPT}" DIRECTORY)
get_filename_component(script_file "${SCRIPT}" NAME)
get_filename_component(script_name "${SCRIPT}" NAME_WE)
set(expected_file "${script_dir}/${script_name}.out")
if(NOT EXISTS "${expected_file}")
  message(FATAL_ERROR "${expected_file} is missing: write the output the script must give")
endif()

set(ENV{TIVOK9_NOW} 1206997509250)
set(ENV{TZ} America/Los_Angeles)
set(ENV{LANG} en_US.UTF-8)
unset(ENV{LC_ALL})
unset(ENV{LC_TIME})

# The shell and the script go in as $0 and $1, so no path needs quoting here.
execute_process(
  COMMAND sh -c "exec \"$0\" --zone America/Los_Angeles --locale en_US \"$1\" 2>&1" "${SHELL}" "${script_file}"
  WORKING_DIRECTORY "${script_dir}"
  OUTPUT_VARIABLE actual
  RESULT_VARIABLE status)

file(READ "${expected_file}" expected)
if(actual STREQUAL expected)
  return()
endif()

set(actual_file "${CMAKE_CURRENT_BINARY_DIR}/${script_name}.actual")
file(WRITE "${actual_file}" "${actual}")
execute_process(COMMAND diff -u "${expected_file}" "${actual_file}" OUTPUT_VARIABLE difference)
message("${difference}")
message(FATAL_ERROR "${script_file}: output differs from ${script_name}.out (shell exit status ${status}); the whole output is in ${actual_file}")
