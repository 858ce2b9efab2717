# SPDX-License-Identifier: MIT
# Prints the value of each expression given, and what the check finds in it,
# with Mirvane.Evaluator, from Windows PowerShell 5.1 or PowerShell 7.
#
#   .\MirvaneEvaluator.ps1 "2*(3+4)" "2^3 + x"
#
# MirvaneAutomation.dll of the PowerShell's bitness must be registered
# (regsvr32 MirvaneAutomation.dll, or regsvr32 /n /i:user MirvaneAutomation.dll).
param([Parameter(Mandatory = $true, ValueFromRemainingArguments = $true)] [string[]] $Expression)

$evaluator = New-Object -ComObject Mirvane.Evaluator
try {
    foreach ($text in $Expression) {
        $value = $evaluator.Evaluate($text)
        '{0} = {1}' -f $text, $value.ToString('R', [Globalization.CultureInfo]::InvariantCulture)
        foreach ($finding in $evaluator.Check($text)) {
            '  at {0}: {1}' -f $finding.Offset, $finding.Description
        }
    }
} finally {
    [void][Runtime.InteropServices.Marshal]::ReleaseComObject($evaluator)
}
