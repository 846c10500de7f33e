<?php
// Times statements one by one, as `tivok9 --time N` times a script's: the statements, one a line on
// standard input, run in order, the whole list N times over, each between two reads of the clock.
// Prints the PHP version, then each statement's mean nanoseconds per run, one a line.
// Usage: php harness.php N < statements
date_default_timezone_set('America/Los_Angeles');
Locale::setDefault('en_US');

$runs = (int)$argv[1];
$statements = file('php://stdin', FILE_IGNORE_NEW_LINES);

// The loop is compiled once, as a function, so that its variables are the function's own as in a
// script's function body.
$body = '';
foreach ($statements as $i => $statement)
    $body .= "\$start = hrtime(true); $statement; \$spent[$i] += hrtime(true) - \$start;\n";
eval('function timed_runs($runs) {
  $spent = array_fill(0, ' . count($statements) . ', 0);
  for ($run = 0; $run < $runs; ++$run) {' . $body . '}
  return $spent;
}');

echo PHP_VERSION, "\n";
foreach (timed_runs($runs) as $ns) echo $ns / $runs, "\n";
