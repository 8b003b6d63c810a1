"""The output of the generators whose references are rules sampled at some
of their nodes: the cases computed on a pool of processes, then written as
two C macros, a table of the cases (family, Q, alpha, beta, the first entry
of the case's values and their number) and the values of all cases in the
same order, a line per case.
"""
import multiprocessing
import os


def compute(function, jobs, workers):
    """{case: result} of function(case) -> (case, result) over jobs, on
    VELQUAD_REFERENCE_JOBS processes (else workers), largest Q first so that
    the pool ends together."""
    order = sorted(range(len(jobs)), key=lambda i: -jobs[i][1])
    workers = int(os.environ.get("VELQUAD_REFERENCE_JOBS", str(workers)))
    with multiprocessing.Pool(workers) as pool:
        return dict(pool.imap_unordered(function, [jobs[i] for i in order], chunksize=1))


def write(cases_macro, cases_comment, values_macro, values_comment, jobs, done, entry):
    """The two macros; done[case] the case's values, entry(value) the text of
    one."""
    print("// %s" % cases_comment)
    print("#define %s \\" % cases_macro)
    first = 0
    for case in jobs:
        fam, Q, a, b = case
        print('  {"%s", %d, %r, %r, %d, %d}, \\' % (fam, Q, a, b, first, len(done[case])))
        first += len(done[case])
    print()
    for line in values_comment:
        print("// %s" % line)
    print("#define %s \\" % values_macro)
    for case in jobs:
        print("  " + " ".join(entry(v) for v in done[case]) + " \\")
    print()
