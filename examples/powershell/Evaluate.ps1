# SPDX-License-Identifier: MIT
# Prints the value of each expression given, one a line, with Mirvane's one
# call, TovrelExpr, from Windows PowerShell 5.1 or PowerShell 7.
#
#   .\Evaluate.ps1 "2*(3+4)" "0.1+0.2"
#
# It uses the Mirvane.dll beside the script, of the PowerShell's bitness (the
# x64 DLL in a 64-bit PowerShell, the x86 DLL in "Windows PowerShell (x86)").
param([Parameter(Mandatory = $true, ValueFromRemainingArguments = $true)] [string[]] $Expression)

# Windows looks for a DLL named without a folder on PATH, among other places.
$env:PATH = "$PSScriptRoot;$env:PATH"

if (-not ('Mirvane.Native' -as [type])) {
    Add-Type -Namespace Mirvane -Name Native -MemberDefinition @'
[DllImport("Mirvane.dll", CallingConvention = CallingConvention.Winapi,
           CharSet = CharSet.Ansi, ExactSpelling = true)]
public static extern double TovrelExpr(string text);
'@
}

foreach ($text in $Expression) {
    $value = [Mirvane.Native]::TovrelExpr($text)
    '{0} = {1}' -f $text, $value.ToString('R', [Globalization.CultureInfo]::InvariantCulture)
}
