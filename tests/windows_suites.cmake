# The suites of the Windows build, run under Wine when it is cross-compiled
# (scripts/windows-test sets CMAKE_CROSSCOMPILING_EMULATOR): the Qt-free
# arithmetic, the report's text and file names, and the two programs' command
# lines. None makes a window, so none needs a Qt platform; the window itself
# is tried by scripts/windows-test. Each links only what it tests: the
# window tests' support library makes POSIX calls.
function(viveririr_windows_suite name)
    add_executable(${name} ${name}.cpp)
    target_link_libraries(${name} PRIVATE Qt6::Test ${ARGN})
    viveririr_warnings(${name})
    add_test(NAME ${name} COMMAND ${name})
    # A program's first start under Wine waits for the Wine prefix.
    set_tests_properties(${name} PROPERTIES TIMEOUT 300)
endfunction()

viveririr_windows_suite(tst_compute viveririr_calc)
viveririr_windows_suite(tst_number_text viveririr_numbers)
viveririr_windows_suite(tst_nozzle_plan viveririr_plan)
viveririr_windows_suite(tst_evaporation viveririr_evaporation)
viveririr_windows_suite(tst_pull_check viveririr_pull viveririr_datalog_text)
# What the reader's suites say of a file read, alone of the support library.
add_library(viveririr_read_described STATIC support/read_described.cpp support/read_described.h)
target_include_directories(viveririr_read_described PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/support)
target_link_libraries(viveririr_read_described PUBLIC viveririr_datalog Qt6::Core)
viveririr_warnings(viveririr_read_described)
viveririr_windows_suite(tst_datalog_reader viveririr_datalog viveririr_read_described)
target_compile_definitions(tst_datalog_reader PRIVATE VIVERIRIR_LOG_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/data/logs")
# The binary logs' suite writes its files with the support library's writer,
# which alone of that library it needs.
add_library(viveririr_mlg_writer STATIC support/mlg_writer.cpp support/mlg_writer.h)
target_include_directories(viveririr_mlg_writer PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/support)
viveririr_warnings(viveririr_mlg_writer)
viveririr_windows_suite(tst_mlg_reader viveririr_datalog viveririr_mlg_writer viveririr_read_described)
viveririr_windows_suite(tst_report_text viveririr_report)
viveririr_windows_suite(tst_file_names viveririr_report)
viveririr_windows_suite(tst_cli_pieces viveririr_cli)
viveririr_windows_suite(tst_setup_file viveririr_setup)
viveririr_windows_suite(tst_cli viveririr_version)
target_compile_definitions(tst_cli PRIVATE VIVERIRIR_CLI="$<TARGET_FILE:viveririr-cli>"
    VIVERIRIR_CLI_MAN_PAGE="${PROJECT_SOURCE_DIR}/docs/man/viveririr-cli.1")
target_compile_definitions(tst_cli PRIVATE VIVERIRIR_LOG_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/data/logs")
add_dependencies(tst_cli viveririr-cli)
viveririr_windows_suite(tst_app_options viveririr_version)
target_compile_definitions(tst_app_options PRIVATE VIVERIRIR_APP="$<TARGET_FILE:viveririr>")
add_dependencies(tst_app_options viveririr)
