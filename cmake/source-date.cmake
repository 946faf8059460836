# curvisca_source_date_epoch(SOURCE_DIR OUT): the time that the built files give as "now"
# (SOURCE_DATE_EPOCH), so that two builds of one commit are the same bytes: the caller's
# SOURCE_DATE_EPOCH if set, else the last commit's time, which a source tarball holds in
# cmake/commit-time.txt (git archive writes it there) and a checkout gets from git. Empty when
# neither is known, as in a copy of the files alone; the tools then take the clock.
function(curvisca_source_date_epoch source_dir out)
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(${out} $ENV{SOURCE_DATE_EPOCH} PARENT_SCOPE)
    return()
  endif()
  file(STRINGS ${source_dir}/cmake/commit-time.txt stamp LIMIT_COUNT 1)
  if(NOT stamp MATCHES "^[0-9]+$")
    find_program(git_program git)
    set(stamp "")
    if(git_program)
      execute_process(COMMAND ${git_program} -C ${source_dir} log -1 --format=%ct OUTPUT_VARIABLE stamp
        OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
  endif()
  set(${out} "${stamp}" PARENT_SCOPE)
endfunction()
