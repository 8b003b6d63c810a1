# The .Call entry points, as the registration at load made them available in
# the namespace; calls through these objects have their arity checked by R.
entry <- function(name) get(name, envir = asNamespace("velquad"))
call_entry <- function(name, ...) .Call(entry(name), ...)
